// The layout editor's rules, the logo files, the tag list and the layout sample.
#include "PrintingFixture.h"
#include "printing/PrintLayoutLogic.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace printingtest;
using namespace qv::printing;

// Each test works in the fixture's folder, which doubles as the database folder: stored logos lie
// directly in it, and the pictures a user would choose lie in pics below it. Keeping the two apart
// lets a test tell the chosen file from the copy that a save makes.
class Layouts : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        // QImage::save creates no missing folder, so pics has to exist before Picture writes
        // there. A fatal failure here also keeps the test body from running.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("pics")));
    }
    // A picture file of one colour; returns its path.
    QString Picture(const QString& path, Qt::GlobalColor colour)
    {
        // One colour marks the whole file, so a test can tell two files of the same name apart by
        // a single pixel. PNG is lossless and RGB32 has no alpha, which makes the colour compare
        // exactly after reading back.
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    QString InDb(const QString& name) const { return dir.path() + u'/' + name; }
    QString Pics(const QString& name) const { return dir.path() + QStringLiteral("/pics/") + name; }
    // A missing or unreadable file gives a null image and so an invalid colour: the comparison
    // fails, nothing crashes.
    static QColor ColourOf(const QString& path) { return QImage(path).pixelColor(0, 0); }
    // Reads the row itself, not the editor's idea of it. A NULL and an empty name both compare
    // equal to QString(), so the tests for "no logo" accept either.
    static QString LogoOf(long id) { return One("SELECT LogoFileName FROM P_CheckPrintLayout WHERE id=?", {id}).toString(); }
    // Stands on the layout of that id.
    static void GoTo(PrintLayoutSetupLogic& logic, long id)
    {
        // Goes forward only, so the wanted id must not lie behind the current one; from layout 1
        // to 4 it takes three moves. An id that is not there ends at AtLast, where the assertion
        // leaves the loop. That return ends only this helper, and the calling test runs on. Call
        // it before changing or choosing anything, because a move offers changes for saving with
        // the empty texts passed here.
        while (logic.Current() && logic.Current()->id != id)
            ASSERT_EQ(logic.Move(1, QString(), QString()), PrintLayoutSetupLogic::MoveResult::Moved);
    }
};

TEST_F(Layouts, TheFourLayoutsLoadInIdOrderAndOnlyInvoiceAndReceiptHaveDefaults)
{
    PrintLayoutSetupLogic logic;
    ASSERT_TRUE(logic.Load());
    ASSERT_EQ(logic.Count(), 4);
    const struct {
        const char* name;
        long text;
        bool defaults;
    } expected[] = {{"RECEIPT", 3611, true}, {"PAYMENT", 3355, true}, {"ORDERLIST", 3356, false}, {"KITCHENTICKET", 3357, false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(logic.Current()->printOutName, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(logic.DisplayName(), bas_common::GetLangText(expected[i].text));
        EXPECT_EQ(logic.Defaults().exists, expected[i].defaults);
        // No move after the fourth layout, as it would only report the end.
        if (i < 3) logic.Move(1, QString(), QString());
    }
    // The delivered invoice texts are the defaults the editor restores.
    logic.Load();
    // The loop above ended on the fourth layout; loading again stands on the first.
    EXPECT_EQ(logic.Current()->headLines, bas_common::GetRptText(3));
    EXPECT_EQ(logic.Current()->footLines, bas_common::GetRptText(4));
    EXPECT_EQ(logic.Defaults().bodySample, bas_common::GetRptText(1));
    EXPECT_TRUE(logic.Defaults().head.contains(QStringLiteral("<CHECK_NO>")));
}

TEST_F(Layouts, MovingPastEitherEndSaysSoAndStays)
{
    PrintLayoutSetupLogic logic;
    logic.Load();
    // The first argument is the direction: 0 goes back, 1 goes on.
    EXPECT_EQ(logic.Move(0, QString(), QString()), PrintLayoutSetupLogic::MoveResult::AtFirst);
    EXPECT_TRUE(Shown(3686));
    GoTo(logic, 4);
    EXPECT_EQ(logic.Move(1, QString(), QString()), PrintLayoutSetupLogic::MoveResult::AtLast);
    EXPECT_TRUE(Shown(3687));
    EXPECT_EQ(logic.Current()->id, 4);
}

TEST_F(Layouts, AChangedLayoutIsOfferedForSavingBeforeAMove)
{
    PrintLayoutSetupLogic logic;
    logic.Load();
    logic.SetChanged();
    // The answer must be set beforehand, since Move asks its question within the call.
    user.Answer(qv::vbNo);
    EXPECT_EQ(logic.Move(1, QStringLiteral("edited"), QStringLiteral("foot")), PrintLayoutSetupLogic::MoveResult::Moved);
    EXPECT_TRUE(Shown(3673));
    // Declining still moves on, but the texts handed to Move are dropped and row 1 stays as it
    // was.
    EXPECT_NE(One("SELECT HeadLines FROM P_CheckPrintLayout WHERE id=1").toString(), QStringLiteral("edited"));

    // The editor now stands on layout 2, so this change and the accepted save belong to row 2.
    logic.SetChanged();
    user.Answer(qv::vbYes);
    EXPECT_EQ(logic.Move(1, QStringLiteral("It's ours\nsecond line"), QStringLiteral("bye")),
              PrintLayoutSetupLogic::MoveResult::Moved);
    // Saved with its quote, the lines joined as the print-outs split them.
    EXPECT_EQ(One("SELECT HeadLines FROM P_CheckPrintLayout WHERE id=2").toString(), QStringLiteral("It's ours\r\nsecond line"));
    EXPECT_EQ(logic.Current()->id, 3);
    EXPECT_FALSE(logic.Changed());
}

TEST_F(Layouts, SavingANewLogoCopiesItWritesTheRowAndOnlyThenDeletesTheOldFile)
{
    Picture(InDb(QStringLiteral("Pn_2_old.png")), Qt::blue);
    // Set before Load, so that the editor starts from this row and the save meets no conflict.
    Exec("UPDATE P_CheckPrintLayout SET LogoFileName='Pn_2_old.png' WHERE id=2");
    PrintLayoutSetupLogic logic;
    logic.Load();
    // The logo is chosen only after the move, because moving on forgets a chosen file.
    GoTo(logic, 2);
    EXPECT_EQ(logic.StoredLogo(), QStringLiteral("Pn_2_old.png"));
    EXPECT_FALSE(logic.StoredLogoPicture().isNull());
    QString error;
    ASSERT_TRUE(logic.ChooseLogo(Picture(Pics(QStringLiteral("logo.png")), Qt::red), &error));
    // The stored name is made of the layout's id and the file's base name: layout 2 and
    // pics/logo.png give Pn_2_logo.png. The id keeps two layouts from sharing one file.
    EXPECT_EQ(logic.NewLogo(), QStringLiteral("Pn_2_logo.png"));
    EXPECT_EQ(logic.Save(QStringLiteral("head"), QStringLiteral("foot")), PrintLayoutSetupLogic::SaveResult::Saved);
    EXPECT_EQ(LogoOf(2), QStringLiteral("Pn_2_logo.png"));
    EXPECT_EQ(ColourOf(InDb(QStringLiteral("Pn_2_logo.png"))), QColor(Qt::red));
    EXPECT_FALSE(QFile::exists(InDb(QStringLiteral("Pn_2_old.png"))));
    // Once saved, the new logo is the stored one and nothing is pending, so a later save has no
    // file left to copy.
    EXPECT_TRUE(logic.ChosenFile().isEmpty());
    EXPECT_EQ(logic.StoredLogo(), QStringLiteral("Pn_2_logo.png"));
}

TEST_F(Layouts, ANewFileOfTheStoredNameReplacesTheStoredLogo)
{
    // The old and the new logo share one name here. Deleting the old file by name after the copy
    // would remove the new logo, so the file has to be there afterwards and be green, no longer
    // blue.
    Picture(InDb(QStringLiteral("Pn_1_logo.png")), Qt::blue);
    Exec("UPDATE P_CheckPrintLayout SET LogoFileName='Pn_1_logo.png' WHERE id=1");
    PrintLayoutSetupLogic logic;
    logic.Load();
    ASSERT_TRUE(logic.ChooseLogo(Picture(Pics(QStringLiteral("logo.png")), Qt::green), nullptr));
    EXPECT_EQ(logic.Save(QString(), QString()), PrintLayoutSetupLogic::SaveResult::Saved);
    EXPECT_EQ(ColourOf(InDb(QStringLiteral("Pn_1_logo.png"))), QColor(Qt::green));
    EXPECT_EQ(LogoOf(1), QStringLiteral("Pn_1_logo.png"));
}

TEST_F(Layouts, ClearingTheLogoStoresNoneAndDeletesTheOldFile)
{
    Picture(InDb(QStringLiteral("Pn_1_old.png")), Qt::blue);
    Exec("UPDATE P_CheckPrintLayout SET LogoFileName='Pn_1_old.png' WHERE id=1");
    PrintLayoutSetupLogic logic;
    logic.Load();
    logic.ClearLogo();
    EXPECT_EQ(logic.Save(QString(), QString()), PrintLayoutSetupLogic::SaveResult::Saved);
    EXPECT_EQ(LogoOf(1), QString());
    EXPECT_FALSE(QFile::exists(InDb(QStringLiteral("Pn_1_old.png"))));
}

TEST_F(Layouts, ALogoThatCannotBeCopiedLeavesTheStoredOneAndTheTextsStillSave)
{
    PrintLayoutSetupLogic logic;
    logic.Load();
    const QString chosen = Picture(Pics(QStringLiteral("gone.png")), Qt::red);
    ASSERT_TRUE(logic.ChooseLogo(chosen, nullptr));
    // Removed only after choosing, since ChooseLogo needs a readable picture. The copy is made in
    // Save, which is where the missing file shows.
    QFile::remove(chosen);
    // The result is Saved although the logo was not copied; only the message tells the user about
    // the logo.
    EXPECT_EQ(logic.Save(QStringLiteral("new head"), QString()), PrintLayoutSetupLogic::SaveResult::Saved);
    EXPECT_TRUE(Shown(3973));
    EXPECT_EQ(LogoOf(1), QString());
    EXPECT_EQ(One("SELECT HeadLines FROM P_CheckPrintLayout WHERE id=1").toString(), QStringLiteral("new head"));
}

TEST_F(Layouts, AFileThatIsNoPictureIsRefused)
{
    PrintLayoutSetupLogic logic;
    logic.Load();
    QFile f(Pics(QStringLiteral("notes.bmp")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    // Closing flushes the text to disk before ChooseLogo reads the file. The name ends in bmp, so
    // it is the content that gets it refused.
    f.close();
    QString error;
    EXPECT_FALSE(logic.ChooseLogo(f.fileName(), &error));
    EXPECT_FALSE(error.isEmpty());
    // A refused file leaves no trace in the editor, so a later move has nothing to offer for
    // saving.
    EXPECT_FALSE(logic.Changed());
    EXPECT_TRUE(logic.NewLogo().isEmpty());
}

TEST_F(Layouts, ALayoutChangedOnAnotherWorkstationIsNotOverwritten)
{
    PrintLayoutSetupLogic logic;
    logic.Load();
    ASSERT_TRUE(logic.ChooseLogo(Picture(Pics(QStringLiteral("logo.png")), Qt::red), nullptr));
    // Written behind the editor's back after Load, so the editor still holds the earlier version
    // of the row.
    Exec("UPDATE P_CheckPrintLayout SET HeadLines='theirs', LastUpdated='2026-03-04 18:31:00' WHERE id=1");
    EXPECT_EQ(logic.Save(QStringLiteral("mine"), QString()), PrintLayoutSetupLogic::SaveResult::Conflict);
    EXPECT_TRUE(Shown(96003));
    EXPECT_EQ(One("SELECT HeadLines FROM P_CheckPrintLayout WHERE id=1").toString(), QStringLiteral("theirs"));
    // The copy made for this save is gone again, and the editor shows their texts.
    EXPECT_FALSE(QFile::exists(InDb(QStringLiteral("Pn_1_logo.png"))));
    // The conflict has reloaded the row, so the user's own text survives only with the caller, who
    // passes it to Save again.
    EXPECT_EQ(logic.Current()->headLines, QStringLiteral("theirs"));
    // Saved again on their version, it goes through.
    EXPECT_EQ(logic.Save(QStringLiteral("mine"), QString()), PrintLayoutSetupLogic::SaveResult::Saved);
}

TEST_F(Layouts, ARefusedSaveLeavesTheLogoFileTheOtherWorkstationSavedUnderTheSameName)
{
    PrintLayoutSetupLogic logic;
    logic.Load();
    ASSERT_TRUE(logic.ChooseLogo(Picture(Pics(QStringLiteral("logo.png")), Qt::red), nullptr));
    // Another workstation saves a logo file of the same name for this layout meanwhile.
    Picture(InDb(QStringLiteral("Pn_1_logo.png")), Qt::blue);
    Exec("UPDATE P_CheckPrintLayout SET LogoFileName='Pn_1_logo.png', LastUpdated='2026-03-04 18:31:00' WHERE id=1");
    EXPECT_EQ(logic.Save(QStringLiteral("mine"), QString()), PrintLayoutSetupLogic::SaveResult::Conflict);
    EXPECT_EQ(LogoOf(1), QStringLiteral("Pn_1_logo.png"));
    ASSERT_TRUE(QFile::exists(InDb(QStringLiteral("Pn_1_logo.png"))));
    // Blue is the other workstation's picture; red would mean that this save had written over it.
    EXPECT_EQ(ColourOf(InDb(QStringLiteral("Pn_1_logo.png"))), QColor(Qt::blue));
    // The listing does not go into pics, so the one name proves that no further copy under the Pn_
    // prefix was left behind.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("Pn_*")}), QStringList{QStringLiteral("Pn_1_logo.png")});
}

TEST_F(Layouts, AFailedWriteKeepsTheOldLogoAndDropsTheCopy)
{
    Picture(InDb(QStringLiteral("Pn_1_old.png")), Qt::blue);
    Exec("UPDATE P_CheckPrintLayout SET LogoFileName='Pn_1_old.png' WHERE id=1");
    // Makes each later update of the table fail, so it has to follow the update above. SQLite
    // shows a temporary trigger only to the connection that created it, hence the save must run on
    // the same connection as Exec.
    Exec("CREATE TEMP TRIGGER fail_layout BEFORE UPDATE ON P_CheckPrintLayout BEGIN SELECT RAISE(ABORT,'disk full'); END");
    PrintLayoutSetupLogic logic;
    logic.Load();
    ASSERT_TRUE(logic.ChooseLogo(Picture(Pics(QStringLiteral("new.png")), Qt::red), nullptr));
    EXPECT_EQ(logic.Save(QString(), QString()), PrintLayoutSetupLogic::SaveResult::Failed);
    // The old file may go only once the row no longer names it. As the write failed, the row and
    // its file stay together and the new copy is removed.
    EXPECT_TRUE(QFile::exists(InDb(QStringLiteral("Pn_1_old.png"))));
    EXPECT_FALSE(QFile::exists(InDb(QStringLiteral("Pn_1_new.png"))));
    EXPECT_EQ(LogoOf(1), QStringLiteral("Pn_1_old.png"));
}

TEST_F(Layouts, AChosenFileIsForgottenWhenTheEditorMovesOn)
{
    PrintLayoutSetupLogic logic;
    logic.Load();
    ASSERT_TRUE(logic.ChooseLogo(Picture(Pics(QStringLiteral("logo.png")), Qt::red), nullptr));
    user.Answer(qv::vbNo);
    logic.Move(1, QString(), QString());
    EXPECT_TRUE(logic.ChosenFile().isEmpty());
    // Saving the next layout copies nothing.
    EXPECT_EQ(logic.Save(QString(), QString()), PrintLayoutSetupLogic::SaveResult::Saved);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("Pn_*")}), QStringList());
    EXPECT_EQ(LogoOf(2), QString());
}

TEST_F(Layouts, AtEitherEndADeclinedSaveKeepsTheChosenLogoForOk)
{
    // Unlike a move that succeeds, one that stops at an end leaves the same layout on screen, so
    // the chosen file must not be forgotten. Layout 1 tries to go back and layout 4 to go on.
    for (const long id : {1L, 4L}) {
        SCOPED_TRACE(id);
        PrintLayoutSetupLogic logic;
        logic.Load();
        GoTo(logic, id);
        ASSERT_TRUE(logic.ChooseLogo(Picture(Pics(QStringLiteral("logo.png")), Qt::red), nullptr));
        user.Answer(qv::vbNo);
        EXPECT_NE(logic.Move(id == 1 ? 0 : 1, QString(), QString()), PrintLayoutSetupLogic::MoveResult::Moved);
        // The editor still shows the chosen logo; OK saves it.
        EXPECT_EQ(logic.Save(QStringLiteral("head"), QStringLiteral("foot")), PrintLayoutSetupLogic::SaveResult::Saved);
        const QString stored = QStringLiteral("Pn_%1_logo.png").arg(id);
        EXPECT_EQ(LogoOf(id), stored);
        EXPECT_EQ(ColourOf(InDb(stored)), QColor(Qt::red));
    }
}

TEST_F(Layouts, LogoNamesStayInsideTheDatabaseFolder)
{
    struct Case {
        const char* name;
        const char* base;
    };
    // A backslash counts as a separator on every platform, so C:\Pics\logo.bmp comes down to
    // logo.bmp. Two dots or mere blanks leave no name at all, and LogoPath then returns an empty
    // path.
    const Case cases[] = {{"Pn_1_logo.bmp", "Pn_1_logo.bmp"},
                          {"C:\\Pics\\logo.bmp", "logo.bmp"},
                          {"../../etc/passwd", "passwd"},
                          {"/etc/passwd", "passwd"},
                          {"..", ""},
                          {"  ", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(LogoBaseName(QString::fromLatin1(c.name)), QString::fromLatin1(c.base)) << c.name;
        const QString path = LogoPath(QString::fromLatin1(c.name));
        // An empty base marks a name that must be refused. The other names need no file on disk:
        // LogoPath answers for them although none was created.
        if (*c.base)
            EXPECT_EQ(path, QDir(dir.path()).absoluteFilePath(QString::fromLatin1(c.base))) << c.name;
        else
            EXPECT_TRUE(path.isEmpty()) << c.name;
    }
    // A link in the folder that leads out of it is refused.
    QTemporaryDir outside;
    const QString target = Picture(outside.path() + QStringLiteral("/secret.png"), Qt::red);
    // QFile::link is called on the target and takes the link's name second. The name itself looks
    // like any stored logo, so only following the link shows that it leaves the folder.
    ASSERT_TRUE(QFile::link(target, InDb(QStringLiteral("Pn_1_link.png"))));
    EXPECT_TRUE(LogoPath(QStringLiteral("Pn_1_link.png")).isEmpty());
    EXPECT_EQ(LogoFileNameFor(2, QStringLiteral("/home/me/Pictures/logo.bmp")), QStringLiteral("Pn_2_logo.bmp"));
}

TEST_F(Layouts, TheTagPickerListsTheThirteenTagsWithTheirSeparators)
{
    // Fatal, because the lines below rely on the indexes 0 to 12.
    ASSERT_EQ(PrintTags().size(), 13u);
    EXPECT_EQ(TagPickerLine(0), QStringLiteral("<CHECK_NO> - ") + bas_common::GetLangText(3737));
    // The separator belongs to the tag: this one has no blank after the dash, while the first and
    // the last have one.
    EXPECT_EQ(TagPickerLine(4), QStringLiteral("<FAX_NO> -") + bas_common::GetLangText(3740));
    EXPECT_EQ(TagPickerLine(12), QStringLiteral("<TABLE_NAME> - ") + bas_common::GetLangText(3748));
    EXPECT_EQ(TagSelected(11), QStringLiteral("<NO_OF_GUEST>"));
    // An index outside 0 to 12, on either side, gives an empty string.
    EXPECT_EQ(TagSelected(13), QString());
    EXPECT_EQ(TagSelected(-1), QString());
}

TEST_F(Layouts, TheSampleFillsTheTagsWithSampleValues)
{
    // Every occurrence is filled in, and case matters: the tag in small letters stays as written.
    EXPECT_EQ(ReplaceSamplePrintTag(QStringLiteral("<TABLE_NAME>/<TABLE_NAME> <check_no> <CHECK_NO>")),
              QStringLiteral("10/10 <check_no> 10000"));
    // A tag with an empty value vanishes, which leaves the two bars side by side.
    EXPECT_EQ(ReplaceSamplePrintTag(QStringLiteral("<BUSINESS_NAME>|<FAX_NO>|<SERVER_ID>|<CASHIER_ID>|<NO_OF_GUEST>")),
              QStringLiteral("Golden Dragon||01234|00088|2"));
    EXPECT_EQ(ReplaceSamplePrintTag(QStringLiteral("<SERVER_NAME>")), bas_common::GetLangText(96004));
    // A business value holding a tag shows as written, as the print-out will show it.
    Exec("UPDATE P_Company SET CompanyName='Table <TABLE_NAME>'");
    // A value once put in is not searched for tags again; otherwise this would read "Table 10".
    EXPECT_EQ(ReplaceSamplePrintTag(QStringLiteral("<BUSINESS_NAME>")), QStringLiteral("Table <TABLE_NAME>"));
}

TEST_F(Layouts, TheSampleFramesTheBodyAndPrintsTheFootLarger)
{
    // The page owns the surface, but the records go to the fixture's journal, where the checks
    // below find them.
    PreviewOutput page(std::make_unique<RecordingSurface>(devices->journal, QStringLiteral("sample"), 4000, 100000));
    LayoutSample sample;
    sample.headLines = QStringLiteral("<BUSINESS_NAME>");
    sample.bodyLines = QStringLiteral("body <CHECK_NO>");
    sample.footLines = QStringLiteral("bye");
    sample.printName = QStringLiteral("RECEIPT");
    DrawLayoutSample(page, sample);
    const QString dashes(36, u'-');
    // Only the head has its tag filled in; the body goes out as given, between two lines of 36
    // dashes.
    EXPECT_EQ(Lines(), (QStringList{"Golden Dragon", dashes, "body <CHECK_NO>", dashes, "bye"}));
    EXPECT_EQ(Journal().Find(QStringLiteral("Golden Dragon")).y, 0);
    EXPECT_EQ(Journal().Find(QStringLiteral("body <CHECK_NO>")).font.size, 10);
    EXPECT_EQ(Journal().Find(QStringLiteral("bye")).font.size, 12);

    // With a logo the head starts 1000 twips down, under the centred picture.
    Journal().Clear();
    sample.hasLogo = true;
    // The pixels are left unset, as only the picture's position is checked.
    sample.logo = QImage(40, 20, QImage::Format_RGB32);
    sample.logoBoxWidth = 2000;
    DrawLayoutSample(page, sample);
    // The second drawing on the same page starts from the top again and does not follow on from
    // the first.
    EXPECT_EQ(Journal().Find(QStringLiteral("Golden Dragon")).y, 1000);
    ASSERT_EQ(Journal().Count(PrintRecord::Kind::Picture), 1);
    for (const auto& r : Journal().records)
        if (r.kind == PrintRecord::Kind::Picture) {
            // The logo box is centred, not the 40 pixels of the image: (4000 - 2000) / 2 = 1000.
            EXPECT_EQ(r.x, 1000);
        }
}

} // namespace
