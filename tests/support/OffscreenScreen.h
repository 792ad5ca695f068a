#pragma once
// The screen the form tests run on. The offscreen platform's own screen is 800×600; the tests
// give it the size of a real terminal instead, so windows open as they do on one.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace qvtest {

// Call before the QApplication is made; `folder` must live until then. Leaves any platform
// other than the plain offscreen one (a test run on a real display) as it is. The folder is
// made only when the screen is set up here: a death test's child inherits its parent's screen
// and ends at once, before any folder of its own could be removed.
inline void UseOffscreenScreen(std::optional<QTemporaryDir>& folder, int width, int height)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen") return;
    folder.emplace();
    const QString config = folder->path() + QStringLiteral("/screen.json");
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(QStringLiteral("{\"screens\":[{\"name\":\"terminal\",\"x\":0,\"y\":0,\"width\":%1,\"height\":%2,"
                           "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}")
                .arg(width)
                .arg(height)
                .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
}

} // namespace qvtest
