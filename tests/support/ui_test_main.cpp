// Form tests need a QApplication; they run on the offscreen platform.
#include "support/OffscreenScreen.h"

#include <QApplication>
#include <gtest/gtest.h>

// Qt and the system libraries keep a few allocations until exit; the test discovery runs
// without the suppression file the test runs get.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6Core\nleak:libQt6Gui\nleak:libQt6Widgets\nleak:libfontconfig\nleak:libglib\nleak:libdbus\n";
}

int main(int argc, char** argv)
{
    // A 1920×1080 terminal: the room the screens are designed to use.
    std::optional<QTemporaryDir> screen;
    qvtest::UseOffscreenScreen(screen, 1920, 1080);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
