// Pictures, sound, outside programs and the backup program.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "database/context.h"
#include "database/fields/Competidor.h"
#include "database/fields/ScoreBoard.h"
#include "framework/file_chooser.h"
#include "framework/outside_program.h"
#include "framework/picture_browser.h"
#include "framework/picture_path.h"
#include "framework/picture_view.h"
#include "framework/sound.h"
#include "support/database_fixture.h"

using namespace qv::fw;

// Readable failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
// GoogleTest finds PrintTo by argument-dependent lookup, so the overload must stand in the
// namespace of QRect itself; in another one a failure would print raw bytes. The form is x,y then
// width x height, as in (75,85 50x30).
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
}
QT_END_NAMESPACE

namespace {

// The image format follows from the suffix of the path, so the same call writes a PNG or a JPEG. A
// failed assertion here leaves only this helper; the calling test goes on unless it wraps the call
// in ASSERT_NO_FATAL_FAILURE.
void makePicture(const QString& path, int w, int h)
{
    // Missing parent folders are made first, since saving an image does not create them. A failure
    // here shows up as a failed save below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(path));
}

// Writes the bytes as they are and replaces an earlier file of that name. The data is flushed and
// the file closed when `f` goes out of scope, so the caller can read or run it at once.
void makeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Runs the event loop until `done` holds or the time is up.
template <class Done> bool waitFor(Done done, int ms = 5000)
{
    // A monotonic clock, so a change of the system time during a test neither cuts the wait short
    // nor prolongs it.
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents called outside a running event loop does not carry out deleteLater
        // requests. Without this line a window that deletes itself that way would stay, and a wait
        // for its end would run into the time limit.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
    // Asked once more, so that a condition met during the last pass still counts. `done` is
    // therefore also called again after it has held and must give the same answer twice.
    return done();
}

// A temporary folder that is the current folder while the test runs.
class InFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        // Read back from the system instead of taken from `dir`, because the current path comes
        // with symbolic links resolved. Expected names built from `root` then match those the code
        // derives from the current folder.
        root = QDir::currentPath();
    }
    // The current folder must be left before `dir` is destroyed and removes it. GoogleTest calls
    // TearDown even when SetUp failed, so later tests start from the old folder in that case too.
    void TearDown() override { QDir::setCurrent(previous); }

    QString path(const QString& name) const { return QDir(root).filePath(name); }

    // Taken while the fixture is constructed, that is before SetUp changes the current folder.
    QString previous = QDir::currentPath();
    QTemporaryDir dir;
    QString root;
};

} // namespace

// Picture fit ------------------------------------------------------------------------------------------------------

TEST(PictureFit, SmallPicturesKeepTheirSizeLargeOnesShrinkKeepingProportionsAllCentred)
{
    // Expected rectangles follow from the scale and the centring. For 100x400 in the panel at
    // (10,20) with margin 10 the room is 180x180, the scale 180/400 = 0.45 and the size 45x180; x
    // is 10 + (200 - 45) / 2 = 87.5, given as 87, and y is 20 + 10 = 30. A null rectangle means
    // there is nothing to draw.
    struct Case {
        QSize picture;
        QRect panel;
        int margin;
        QRect expected;
    } cases[] = {
        {{50, 30}, {0, 0, 200, 200}, 6, {75, 85, 50, 30}},       // smaller: natural size, centred
        {{188, 188}, {0, 0, 200, 200}, 6, {6, 6, 188, 188}},     // exactly the room
        {{400, 200}, {0, 0, 200, 200}, 0, {0, 50, 200, 100}},    // wide: limited by the width
        {{100, 400}, {10, 20, 200, 200}, 10, {87, 30, 45, 180}}, // tall, panel not at the origin
        {{250, 50}, {0, 0, 200, 200}, 0, {0, 80, 200, 40}},      // only the width too large
        {{190, 300}, {0, 0, 200, 100}, 5, {71, 5, 57, 90}},      // only the height too large
        {{0, 0}, {0, 0, 200, 200}, 6, {}},                       // no picture
        {{50, 50}, {0, 0, 20, 20}, 10, {}},                      // the margin leaves no room
    };
    // The sizes are added to the message because the compared value is only a rectangle and would
    // not tell which row of the table failed.
    for (const Case& c : cases)
        EXPECT_EQ(fitPicture(c.picture, c.panel, c.margin), c.expected)
            << c.picture.width() << "x" << c.picture.height() << " in " << c.panel.width() << "x" << c.panel.height()
            << " margin " << c.margin;
}

TEST_F(InFolder, TheWindowViewFitsThePictureAgainWhenThePanelChangesAndHidesWhatIsNoPicture)
{
    makePicture(path("Fotos QVN/wide.png"), 400, 200);
    // The suffix says picture but the content does not, so a view that judged by the name alone
    // would show it.
    makeFile(path("Fotos QVN/fake.png"), "not a picture at all");
    QWidget window;
    window.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    QWidget panel(&window);
    panel.setGeometry(10, 10, 200, 200);
    QLabel image(&panel);
    PicView view;
    // With a margin of 0 the expected geometry depends only on the panel and picture sizes, not on
    // the font.
    view.init(&window, &image, &panel, 0);
    window.show();

    // The stored form has backslashes, a leading ".\" and trailing blanks; all of that must be
    // resolved against the current folder before the file is found.
    ASSERT_TRUE(view.showFile(QStringLiteral(".\\Fotos QVN\\wide.png  "))); // as a record stores it
    EXPECT_FALSE(image.isHidden());
    // 400x200 in a 200x200 panel is scaled by 0.5 to 200x100, which leaves 100 rows free, 50 of
    // them above. The label is a child of the panel, so the position is relative to the panel.
    EXPECT_EQ(image.geometry(), QRect(0, 50, 200, 100));
    // The pixmap itself has the fitted size; the label does not have to scale or crop it.
    EXPECT_EQ(image.pixmap().size(), QSize(200, 100));

    // No further showFile call: the view has to notice the resize of the panel by itself. The
    // scale is now 100/400 = 0.25, giving 100x50 with (300 - 50) / 2 = 125 rows above.
    panel.resize(100, 300);
    EXPECT_EQ(image.geometry(), QRect(0, 125, 100, 50));

    // A missing file, an undecodable one, a bare folder and an empty name count alike: showFile
    // returns false and the label is hidden, so no earlier picture stays on screen beside a record
    // that has none.
    for (const char* name : {"Fotos QVN\\missing.png", "Fotos QVN\\fake.png", ".\\", ""}) {
        EXPECT_FALSE(view.showFile(QString::fromLatin1(name))) << name;
        EXPECT_TRUE(image.isHidden()) << name;
    }
}

TEST_F(InFolder, TheMarginIsInDialogUnitsAndAnImageBesideThePanelIsPlacedOverIt)
{
    makePicture(path("big.png"), 1000, 1000);
    QWidget window;
    QWidget panel(&window);
    panel.setGeometry(30, 40, 200, 200);
    // Having the window as parent, its geometry is in window coordinates, so the offset (30,40) of
    // the panel has to be part of the result. For a child of the panel it must not be.
    QLabel image(&window); // a sibling of the panel, not inside it
    PicView view;
    view.init(&window, &image, &panel, 8);
    ASSERT_TRUE(view.showFile(QStringLiteral("big.png")));
    const QFontMetrics fm(window.font());
    // A horizontal dialog unit is a quarter of the average character width, a vertical one an
    // eighth of the font height. A margin of 8 is thus 2 character widths at the sides and 1 font
    // height above and below, and the expectation is computed from the window's own font to hold
    // on any machine.
    const QRectF expected =
        fitPicture(QSizeF(1000, 1000), QRectF(30, 40, 200, 200),
                   QMarginsF(2.0 * fm.averageCharWidth(), fm.height(), 2.0 * fm.averageCharWidth(), fm.height()));
    EXPECT_EQ(image.geometry(), expected.toRect());
}

TEST_F(InFolder, TheReportViewFitsThePictureAtItsPrintedSizeIntoThePhotoArea)
{
    // 3780 dots per metre are 96.01 dots per inch, so the resolution is rounded and the sizes
    // checked below come out slightly off 1000 and 2000. That is why they are compared with a
    // tolerance.
    QImage picture(96, 192, QImage::Format_RGB32); // one inch by two at 96 dots an inch
    picture.fill(Qt::white);
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    ASSERT_TRUE(picture.save(path("photo.png")));
    PicViewReport view;
    // The area is 1067 wide and 1158 high in thousandths of an inch. A margin of 1 on each side
    // leaves a height of 1156, which is the tighter limit for this tall picture.
    view.init(QRectF(50, 1008, 1067, 1158), 1);
    ASSERT_TRUE(view.showFile(QStringLiteral(".\\photo.png")));
    const QSizeF natural = PicViewReport::naturalSize(view.image());
    EXPECT_NEAR(natural.width(), 1000, 2);
    EXPECT_NEAR(natural.height(), 2000, 4);
    EXPECT_NEAR(view.rect().height(), 1156, 0.01); // scaled to the area's height less the margins
    // 1156 / 2000 = 0.578, and 0.578 * 1000 = 578.
    EXPECT_NEAR(view.rect().width(), 578, 1.5);
    // The width is centred in the area from its left edge at 50.
    EXPECT_NEAR(view.rect().center().x(), 50 + 1067 / 2.0, 0.01);
    // After a failed load the report view must stop being visible, otherwise the photo of the
    // previous record would be printed again.
    EXPECT_FALSE(view.showFile(QStringLiteral(".\\nothing.png")));
    EXPECT_FALSE(view.visible());
}

// Picture paths ----------------------------------------------------------------------------------------------------

TEST_F(InFolder, NamesFromDataStayInsideTheirFolder)
{
    makePicture(path("flags/at.png"), 4, 4);
    makePicture(path("outside.png"), 4, 4);
    // Three links with harmless names: one points to a file outside the folder, one to a file
    // inside it, and "up" to the parent folder. Only following the links shows which names lead
    // out; a check of the text alone cannot.
    ASSERT_TRUE(QFile::link(path("outside.png"), path("flags/escape.png")));
    ASSERT_TRUE(QFile::link(path("flags/at.png"), path("flags/alias.png")));
    ASSERT_TRUE(QFile::link(root, path("flags/up")));
    const QString flags = QStringLiteral(".\\flags");
    const QString inside = QDir(root).filePath(QStringLiteral("flags/at.png"));

    // "sub/../at.png" is refused although it would clean up to a file inside, while "alias.png" is
    // accepted because its target lies in the folder. "up/outside.png" has no ".." in it and still
    // leaves through the linked folder.
    struct Case {
        const char* name;
        bool accepted;
    } cases[] = {
        {"at.png", true},           {".\\at.png", true},      {"alias.png", true},   // a link that stays inside
        {"..\\outside.png", false}, {"sub/../at.png", false}, {"escape.png", false}, // a link that leads out
        {"up/outside.png", false},  {"/etc/passwd", false},   {"", false},           {"~../x.png", false},
    };
    // An empty result is the refusal, so the table is checked by whether a path came back at all.
    for (const Case& c : cases)
        EXPECT_EQ(!resolvePicturePath(QString::fromLatin1(c.name), flags).isEmpty(), c.accepted) << c.name;
    EXPECT_EQ(resolvePicturePath(inside, flags), inside); // an absolute name inside is fine
    // Loading goes by the same rule as resolving: "escape.png" leads to a perfectly readable
    // picture and still gives a null image.
    EXPECT_TRUE(loadPicture(QStringLiteral("escape.png"), flags).isNull());
    EXPECT_FALSE(loadPicture(QStringLiteral("at.png"), flags).isNull());
}

// A picture the user chose may lie anywhere: relative names from the folder, absolute names as they stand; it is
// still read only as a picture.
TEST_F(InFolder, ChosenPicturesMayLieAnywhere)
{
    makePicture(path("flags/at.png"), 4, 4);
    makePicture(path("outside.png"), 4, 4);
    ASSERT_TRUE(QFile::link(path("outside.png"), path("flags/escape.png")));
    const QString flags = QStringLiteral(".\\flags");
    // The names refused for data in the folder-bound scope, "..\outside.png" and "escape.png", are
    // read here. "/etc/passwd" may be reached but is no picture, so the result is still null.
    struct Case {
        QString name;
        bool read;
    } cases[] = {
        {"at.png", true},       {"..\\outside.png", true}, {path("outside.png"), true}, {"escape.png", true},
        {"/etc/passwd", false}, {"missing.png", false},    {"~../x.png", false},        {"", false},
    };
    // The third argument alone lifts the folder limit; a call without it, as in the test before,
    // stays bound to the folder.
    for (const Case& c : cases)
        EXPECT_EQ(!loadPicture(c.name, flags, PictureScope::Anywhere).isNull(), c.read) << c.name.toStdString();
    // The result is a clean absolute path: ".\flags" joined with "..\outside.png" becomes
    // outside.png directly below the current folder, with no ".." left in it.
    EXPECT_EQ(resolvePicturePath(QStringLiteral("..\\outside.png"), flags, PictureScope::Anywhere),
              QDir::cleanPath(path("outside.png")));
}

TEST_F(InFolder, OnlyPicturesAreRead)
{
    makeFile(path("script.png"), "#!/bin/sh\necho hello\n");
    // Linking to a device gives it a picture's name; the type of the target has to be looked at
    // before reading.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("endless.png"))); // would never end if read
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here.
    // The test would hang if the file were opened before its type was checked.
    ASSERT_EQ(::mkfifo(path("pipe.png").toLocal8Bit().constData(), 0600), 0);
    for (const char* name : {"script.png", "endless.png", "pipe.png", ".", "missing.png"})
        EXPECT_TRUE(loadPicture(QString::fromLatin1(name)).isNull()) << name;
}

// None of these folders exists; the result is worked out from the two names alone, without
// touching the disk.
TEST(PicturePaths, AChosenFileIsStoredRelativeToTheCurrentFolderWhenBelowIt)
{
    // The match goes by whole folder names after cleaning: "/data/cup" is a prefix of
    // "/data/cupboard" as text but not as a folder. A stored relative name gets the ".\" prefix
    // and backslashes, a name outside keeps its absolute form with slashes.
    struct Case {
        const char* chosen;
        const char* current;
        const char* stored;
    } cases[] = {
        {"/data/cup/Fotos QVN/ana.jpg", "/data/cup", ".\\Fotos QVN\\ana.jpg"},
        {"/data/cup/ana.jpg", "/data/cup/", ".\\ana.jpg"},
        {"/data/cup/a/../ana.jpg", "/data/cup", ".\\ana.jpg"},
        {"/data/cupboard/ana.jpg", "/data/cup", "/data/cupboard/ana.jpg"}, // a name that only begins alike
        {"/data/ana.jpg", "/data/cup", "/data/ana.jpg"},
        {"/photos/ana.jpg", "/", ".\\photos\\ana.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(storedPicturePath(QString::fromUtf8(c.chosen), QString::fromUtf8(c.current)),
                  QString::fromUtf8(c.stored))
            << c.chosen;
}

TEST(PicturePaths, MasksGivePatternsAndABlankMaskGivesThePictureFormats)
{
    EXPECT_EQ(maskPatterns(QStringLiteral("*.jpg;*.png")), QStringList({"*.jpg", "*.png"}));
    // In the form with bars, descriptions and patterns alternate. Only the patterns are kept, in
    // their order, and a group may hold several parted by semicolons.
    EXPECT_EQ(maskPatterns(QStringLiteral("Pictures|*.jpg;*.bmp|All files|*.*")),
              QStringList({"*.jpg", "*.bmp", "*.*"}));
    // Two blanks count as no mask at all. Only a few members are checked, since which formats
    // there are depends on the image plugins installed.
    const QStringList all = maskPatterns(QStringLiteral("  "));
    EXPECT_TRUE(all.contains(QStringLiteral("*.png")));
    EXPECT_TRUE(all.contains(QStringLiteral("*.jpg")));
    EXPECT_FALSE(all.contains(QStringLiteral("*.exe")));
}

// Picture browser --------------------------------------------------------------------------------------------------

class Browser : public InFolder {
protected:
    // The folder holds one file for each rule of the list: a suffix in capitals, a second format,
    // a file that matches no picture mask, and one that matches by name but cannot be decoded.
    void SetUp() override
    {
        InFolder::SetUp();
        makePicture(path("Fotos QVN/ana.png"), 40, 30);
        makePicture(path("Fotos QVN/ben.PNG"), 30, 40);
        makePicture(path("Fotos QVN/cleo.jpg"), 30, 40);
        makeFile(path("Fotos QVN/notes.txt"), "text");
        makeFile(path("Fotos QVN/fake.png"), "not a picture");
        // A subfolder, so the folder list has an entry besides "..".
        QDir().mkpath(path("Fotos QVN/2024"));
        // Only after InFolder has set the current folder, where the browser's settings file is
        // later looked for.
        browse.init();
    }

    // Starts a request with a fresh list of answers, so a test can count the answers of this
    // request alone. `capacity` is the longest name the caller can store; a longer choice is
    // refused.
    void ask(const QString& mask, const QString& fileName, int capacity = 256)
    {
        answers.clear();
        browse.ask(
            mask, QStringLiteral(".\\Fotos QVN"), fileName,
            [this](bool chosen, const QString& name) {
                // Collected instead of checked here, because the answer comes later, when the user
                // has decided, or never.
                answers.push_back({chosen, name});
            },
            nullptr, capacity);
        ASSERT_TRUE(browse.window());
    }

    PicBrowse browse;
    std::vector<std::pair<bool, QString>> answers;
};

TEST_F(Browser, OpensOnTheDefaultFolderListsThePicturesOfTheMaskAndStoresTheChoiceRelatively)
{
    // A name that is only ".\" holds no file, so the window opens on the default folder handed to
    // ask.
    ask(QStringLiteral("*.png"), QStringLiteral(".\\"));
    PictureBrowserWindow* w = browse.window();
    // Not modal: ask returns while the window is open, and the program goes on.
    EXPECT_FALSE(w->isModal());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quorvane v1.7"));
    EXPECT_EQ(w->folder(), path("Fotos QVN"));
    EXPECT_EQ(w->folders(), QStringList({"..", "2024"}));
    // The mask ignores case, which lets "ben.PNG" in, and goes by name only, which lets "fake.png"
    // in. The content is looked at when a file is selected, not when it is listed.
    EXPECT_EQ(w->files(), QStringList({"ana.png", "ben.PNG", "fake.png"}));
    EXPECT_FALSE(w->volumes().isEmpty());

    ASSERT_TRUE(w->selectFile(QStringLiteral("ana.png")));
    EXPECT_TRUE(w->previewShown());
    EXPECT_TRUE(answers.empty()); // nothing until the user decides
    ASSERT_TRUE(w->choose());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].first);
    EXPECT_EQ(answers[0].second, QStringLiteral(".\\Fotos QVN\\ana.png"));
    // The window may go only once events are handled, so the test waits for the pointer to be
    // cleared instead of checking it right after choose.
    EXPECT_TRUE(waitFor([&] { return browse.window() == nullptr; }));

    // the next ask starts in the folder of the stored name, and the settings remember the folder
    const QString stored = answers[0].second;
    // The stored relative name is resolved back to its folder, which shows that what one request
    // stores the next one can read.
    ask({}, stored);
    EXPECT_EQ(browse.window()->folder(), path("Fotos QVN"));
    EXPECT_TRUE(browse.window()->files().contains(QStringLiteral("cleo.jpg"))); // blank mask: every picture
    EXPECT_EQ(QSettings(path("xPicBrowse.ini"), QSettings::IniFormat).value("PicBrowse/LastFolder").toString(),
              path("Fotos QVN"));
}

TEST_F(Browser, CancellingLeavesTheNameAndAFileOutsideTheCurrentFolderIsStoredWhole)
{
    QTemporaryDir elsewhere;
    // This folder is not below the current one, so its files have no relative form to be stored
    // in.
    makePicture(QDir(elsewhere.path()).filePath("far.png"), 10, 10);
    const QString farName = QDir(elsewhere.path()).filePath("old.png"); // need not exist: its folder does

    ask(QStringLiteral("*.png"), farName);
    // Compared with the canonical path because the temporary folder's own path may run through a
    // symbolic link.
    EXPECT_EQ(browse.window()->folder(), QDir(elsewhere.path()).canonicalPath());
    // Rejecting also gives exactly one answer: not chosen, with the name that was handed in,
    // unchanged. A caller can store the name in both cases.
    browse.window()->reject();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].first);
    EXPECT_EQ(answers[0].second, farName);

    ask(QStringLiteral("*.png"), farName);
    ASSERT_TRUE(browse.window()->selectFile(QStringLiteral("far.png")));
    ASSERT_TRUE(browse.window()->choose());
    ASSERT_EQ(answers.size(), 1u);
    // The whole name is stored with slashes; the backslash form is kept for names below the
    // current folder.
    EXPECT_EQ(answers[0].second, QDir(elsewhere.path()).canonicalPath() + QStringLiteral("/far.png"));
}

// A refusal returns false, sets a message and gives no answer, so the window stays usable and the
// caller keeps waiting.
TEST_F(Browser, ARefusedChoiceKeepsTheWindowOpenAndSaysWhy)
{
    // The name to be stored, ".\Fotos QVN\ana.png", has 19 characters against a capacity of 12.
    // Cutting it off would store a name that leads to no file.
    ask(QStringLiteral("*.png"), QString(), 12);
    PictureBrowserWindow* w = browse.window();
    EXPECT_FALSE(w->choose()); // nothing selected
    ASSERT_TRUE(w->selectFile(QStringLiteral("fake.png")));
    EXPECT_FALSE(w->previewShown());
    EXPECT_FALSE(w->choose());
    EXPECT_TRUE(w->message().contains(QStringLiteral("fake.png")));
    ASSERT_TRUE(w->selectFile(QStringLiteral("ana.png")));
    EXPECT_FALSE(w->choose()); // ".\Fotos QVN\ana.png" does not fit in 12 characters
    // The message names the limit, so the user can see how short the name must be.
    EXPECT_TRUE(w->message().contains(QStringLiteral("12")));
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(w->isVisible());
    // A folder that cannot be opened leaves the window where it was instead of showing an empty
    // list.
    EXPECT_FALSE(w->openFolder(QStringLiteral("no such folder")));
    EXPECT_EQ(w->folder(), path("Fotos QVN"));
}

TEST_F(Browser, AGivenTitleReplacesTheOwnTitleUnlessBlankAndANewAskCancelsTheOpenOne)
{
    // A title of blanks counts as none, and so does the null string further down: both bring the
    // own title back.
    browse.setTitle(QStringLiteral("   "));
    EXPECT_EQ(browse.title(), QStringLiteral("Quorvane v1.7"));
    browse.setTitle(QStringLiteral("Photo of the competitor   "));
    ask(QStringLiteral("*.png"), QString());
    EXPECT_EQ(browse.window()->windowTitle(), QStringLiteral("Photo of the competitor"));
    browse.setTitle(QString());
    EXPECT_EQ(browse.title(), QStringLiteral("Quorvane v1.7"));

    std::vector<bool> first;
    // This lambda holds references to locals of the test, so it must not be called after the test
    // ends. The kill below closes the window without calling it.
    browse.ask(QStringLiteral("*.png"), {}, QStringLiteral("keep.png"), [&](bool chosen, const QString& name) {
        first.push_back(chosen);
        EXPECT_EQ(name, QStringLiteral("keep.png"));
    });
    // The second ask first finishes the open request, whose callback is the one of the helper; no
    // request is dropped without an answer when another replaces it.
    EXPECT_EQ(answers.size(), 1u); // the earlier window answered "not chosen"
    EXPECT_FALSE(answers[0].first);
    browse.kill(); // closes without answering
    // Still empty after kill, unlike after reject, which does answer.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(browse.window(), nullptr);
}

// Sound ------------------------------------------------------------------------------------------------------------

// File chooser -----------------------------------------------------------------------------------------------------

TEST_F(InFolder, TheFileChooserListsNamesOfItsFilterAndNeverTakesAFileTheDatabaseHolds)
{
    // Wrapped, because a fatal assertion inside the helper would otherwise leave only the helper
    // and let the test go on without the file.
    ASSERT_NO_FATAL_FAILURE(makeFile(path("Report.PDF"), "%PDF"));
    ASSERT_NO_FATAL_FAILURE(makeFile(path("notes.txt"), "x"));
    ASSERT_TRUE(QDir(root).mkdir("Out"));
    sqlite3* table = nullptr; // a table's file, held as the engine holds it (write-ahead log, a read open)
    // As long as this connection is open, SQLite keeps "KataEvent-wal" and "KataEvent-shm" beside
    // the table. All three names are tried below.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path("KataEvent")).constData(), &table), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(table, "PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES(1)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);

    FileChoice choice;
    choice.mode = FileChoice::Mode::Save;
    choice.title = "Save PDF File";
    // The patterns stand in parentheses after the description. The first filter is in force when
    // the window opens, so "notes.txt" and the table are not listed at first.
    choice.filters = {"PDF (*.PDF *.pdf)", "All (*.*)"};
    FileChooserWindow w(choice);
    QStringList taken;
    // Records only the last part of the file name with the filter text, which is what the final
    // comparison expects.
    QObject::connect(&w, &FileChooserWindow::chosen, [&](const QString& file, const QString& filter) {
        taken << QFileInfo(file).fileName() + " " + filter;
    });
    EXPECT_EQ(w.folder(), root) << "opens on the current folder";
    EXPECT_EQ(w.folders(), QStringList({"..", "Out"}));
    EXPECT_EQ(w.files(), QStringList{"Report.PDF"});

    struct Case {
        const char* typed;
        const char* says; // empty: taken
    };
    // The accepted name comes last, after every refused one, so it also shows that a refusal does
    // not stop the next attempt. "KataEvent" is refused even in save mode, where replacing an
    // existing file is otherwise possible.
    for (const Case& c : {Case{"KataEvent", "is a file of the database"}, Case{"KataEvent-wal", "of the database"},
                          Case{"KataEvent-shm", "of the database"}, Case{"", "Type or select a file name."},
                          Case{"Missing/new.pdf", "does not exist"}, Case{"new.pdf", ""}}) {
        w.setFileName(c.typed);
        w.choose();
        // Nothing is checked here for the accepted name. The list after the loop does it: one
        // entry proves that "new.pdf" went through and that none of the others did.
        if (*c.says) {
            EXPECT_TRUE(w.message().contains(c.says)) << c.typed << ": " << w.message().toStdString();
        }
    }
    EXPECT_EQ(taken, QStringList{"new.pdf PDF (*.PDF *.pdf)"});

    // replacing a file asks first; "All" lists every file, the database's too, by name only
    FileChooserWindow again(choice);
    QObject::connect(&again, &FileChooserWindow::chosen, [&](const QString& file, const QString&) { taken << file; });
    again.setFileName("Report.PDF");
    again.choose();
    // choose returns with the question still open as a child of the window, which is why the test
    // can find it and press its button.
    auto* ask = again.findChild<QMessageBox*>();
    ASSERT_TRUE(ask);
    ask->button(QMessageBox::No)->click();
    // Still only the entry of the first window: a No must not hand the file over.
    EXPECT_EQ(taken.size(), 1);
    // Relies on the filter box being the last combo box created in the window; adding another one
    // after it breaks this lookup.
    auto* types = again.findChildren<QComboBox*>().last();
    types->setCurrentIndex(1);
    // Sorted without regard to case, so "notes.txt" stands before "Report.PDF". Being listed does
    // not make the table's files selectable; the refusals above hold for them.
    EXPECT_EQ(again.files(), QStringList({"KataEvent", "KataEvent-shm", "KataEvent-wal", "notes.txt", "Report.PDF"}));
    again.setFileName("Out");
    again.choose();
    EXPECT_EQ(again.folder(), path("Out")) << "a folder's name opens it";

    // to open, the file must be there
    choice.mode = FileChoice::Mode::Open;
    FileChooserWindow open(choice);
    open.setFileName("absent.pdf");
    open.choose();
    EXPECT_TRUE(open.message().contains("was not found"));
    // Closed only at the end: the last connection to a write-ahead log database removes the "-wal"
    // and "-shm" files when it closes, and the lists above expect them.
    sqlite3_close(table);
}

// Enter in the folder box, or on a folder of the list, opens that folder and never saves what the name box holds;
// in the name box it takes the name.
TEST_F(InFolder, EnterInTheFolderBoxOpensTheFolderAndNeverSaves)
{
    ASSERT_TRUE(QDir(root).mkdir("Out"));
    FileChoice choice;
    choice.mode = FileChoice::Mode::Save;
    choice.title = "Save PDF File";
    // The name box holds a valid name from the start, so a stray Enter reaching the save action
    // would show at once in `taken`.
    choice.fileName = "scoreboard.PDF";
    FileChooserWindow w(choice);
    QStringList taken;
    QObject::connect(&w, &FileChooserWindow::chosen, [&](const QString& file, const QString&) { taken << file; });
    w.show();
    QLineEdit* folderBox = nullptr;
    QLineEdit* name = nullptr;
    // The name box is told by its object name and the other line edit is taken as the folder box.
    // A further line edit in the window would make this ambiguous.
    for (QLineEdit* e : w.findChildren<QLineEdit*>())
        (e->objectName() == "FileName" ? name : folderBox) = e;
    ASSERT_TRUE(folderBox && name);
    auto enter = [](QWidget* at) {
        at->setFocus();
        // Sent as a real key event, so that it travels as in use: a key press a widget does not
        // accept goes on to its parent, where a dialog presses its default button. Calling a slot
        // directly would miss that.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(at, &press);
    };
    folderBox->setText(path("Out"));
    enter(folderBox);
    EXPECT_EQ(w.folder(), path("Out"));
    EXPECT_TRUE(taken.isEmpty());
    EXPECT_TRUE(w.isVisible());

    auto* folders = w.findChildren<QListWidget*>().first();
    // Enter on ".." goes from "Out" back to the folder the test started in.
    folders->setCurrentRow(0); // ".."
    enter(folders);
    EXPECT_EQ(w.folder(), root);
    EXPECT_TRUE(taken.isEmpty());

    enter(name);
    // In the name box the same key does take the name, completed with the folder shown at that
    // moment, which is the starting one again.
    EXPECT_EQ(taken, QStringList{path("scoreboard.PDF")});
}

TEST_F(InFolder, TheAlarmIsAlwaysThereAndBareNamesOnlyAreTaken)
{
    // The current folder is still empty here, so this is the sound built into the program.
    const QUrl builtIn = soundSource(kTimeUpSound);
    ASSERT_FALSE(builtIn.isEmpty());
    QFile wav(QStringLiteral(":/sounds/TimeUP.wav"));
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    const QByteArray bytes = wav.readAll();
    EXPECT_LE(bytes.size(), 100 * 1024);
    // A WAVE file begins with "RIFF", then four bytes of length, then "WAVE" at offset 8.
    EXPECT_TRUE(bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE");

    makeFile(path("TimeUP.wav"), bytes); // one in the current folder comes first
    // The trailing blank has to be dropped before the search, and the file just written then wins
    // over the built-in one.
    EXPECT_EQ(soundSource(QStringLiteral("TimeUP.wav ")), QUrl::fromLocalFile(path("TimeUP.wav")));
    // A name with a folder in it is refused as a whole, not cut down to its last part:
    // "TimeUP.wav" exists both here and built in, so cutting would find a sound.
    for (const char* name : {"../TimeUP.wav", "/etc/passwd", "sub\\TimeUP.wav", "", "..", "missing.wav"})
        EXPECT_TRUE(soundSource(QString::fromLatin1(name)).isEmpty()) << name;
}

// Whether a shared object whose file name holds `name` is loaded into this process.
bool loaded(const char* name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    // The kernel lists every mapped file with its path in this text, so a substring search is
    // enough. If it cannot be opened the answer is false, as if nothing were loaded.
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

TEST(Sound, PlayingNeverFailsOrBlocksWithoutAnAudioDevice)
{
    // the player and Qt Multimedia load with the first sound, not with the program
    EXPECT_FALSE(loaded(QV_SOUND_MODULE_NAME));
    EXPECT_FALSE(loaded("libQt6Multimedia"));
    QElapsedTimer t;
    t.start();
    playSound(kTimeUpSound);
    playSound(kTimeUpSound); // again while the first may still play
    playSound(QStringLiteral("missing.wav"));
    playSound(QStringLiteral("../../etc/passwd"));
    // The thread has no event loop of its own, and it is joined at once; playSound therefore must
    // not need a loop in the calling thread nor wait for the end of the sound.
    std::thread other([] { playSound(kTimeUpSound); }); // a report thread, say
    other.join();
    // The condition never holds, so this simply runs the event loop for 300 ms and gives queued
    // playback its chance to start or fail.
    waitFor([] { return false; }, 300);
    // A generous bound that still catches a call waiting for a device.
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_TRUE(loaded(QV_SOUND_MODULE_NAME));
    EXPECT_TRUE(loaded("libQt6Multimedia"));
}

// Outside programs -------------------------------------------------------------------------------------------------

TEST(OutsidePrograms, NamesMapToOurExecutablesAndEverythingElseIsRefused)
{
    // An accepted name loses its blanks at the end and its ".exe" in any case, and is put in lower
    // case: "SOLOVIEW.EXE" gives "soloview". An empty result is the refusal; ".exe" is refused
    // because nothing is left of it.
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {
        {"Formboard.exe ", "formboard"},
        {"BackupQVN.exe ", "backupqvn"},
        {"TransferDataQVN.exe ", "transferdataqvn"},
        {"QuorvixPhotoeditorABC.exe ", "quorvixphotoeditorabc"},
        {"SOLOVIEW.EXE", "soloview"},
        {"boutwall", "boutwall"},
        {"../formboard", ""},
        {"..", ""},
        {"/bin/sh", ""},
        {"sub\\tool.exe", ""},
        {"tool; rm -rf /", ""},
        {"a b.exe", ""},
        {".exe", ""},
        {"   ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(programFileName(QString::fromLatin1(c.name)), QString::fromLatin1(c.file)) << c.name;
}

TEST_F(InFolder, AProgramIsStartedFromTheProgramFolderInTheCurrentFolderWithoutArguments)
{
    QTemporaryDir programs;
    const QString script = QDir(programs.path()).filePath(QStringLiteral("formboard"));
    // The script writes its number of arguments and its working folder, the two things to be
    // checked. It writes to a relative name, so the file also lands in that folder.
    makeFile(script, "#!/bin/sh\necho \"$# $(pwd)\" > started.txt\n");
    // makeFile gives no execute permission, and without it the program would count as not
    // installed, as the last case of this test shows.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QStringList messages;
    const Report report = [&](const QString& m) { messages << m; };
    ASSERT_TRUE(runOutsideProgram(QStringLiteral("Formboard.exe "), report, programs.path()));
    EXPECT_TRUE(messages.isEmpty());
    // The program runs on its own after the call returns. The shell creates the file before echo
    // fills it, so the wait is for content and not just for the file to exist.
    ASSERT_TRUE(waitFor([&] { return QFileInfo(path("started.txt")).size() > 0; }));
    QFile started(path("started.txt"));
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    // "0" is the count of arguments and `root` the folder the test runs in, not the folder the
    // program lies in.
    EXPECT_EQ(started.readAll().trimmed(), ("0 " + root).toLocal8Bit());

    // refused before anything is looked for, even where the name would lead to a program
    EXPECT_FALSE(runOutsideProgram(QStringLiteral("../") + QFileInfo(programs.path()).fileName() + "/formboard", report,
                                   programs.path()));
    // The full path of the very script that was just started is refused too: the name must be
    // bare, whatever it points to.
    EXPECT_FALSE(runOutsideProgram(script, report, programs.path()));
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("only programs in the program folder")));

    messages.clear();
    EXPECT_FALSE(runOutsideProgram(QStringLiteral("TransferDataQVN.exe "), report, programs.path()));
    ASSERT_EQ(messages.size(), 1);
    // The message quotes the name without its trailing blank, but in the spelling given and not in
    // lower case.
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\"TransferDataQVN.exe\" is not installed")))
        << messages[0].toStdString();

    makeFile(QDir(programs.path()).filePath(QStringLiteral("backupqvn")), "not executable");
    EXPECT_FALSE(runOutsideProgram(QStringLiteral("BackupQVN.exe "), report, programs.path()));
    EXPECT_TRUE(messages.last().contains(QStringLiteral("not installed")));
}

TEST_F(InFolder, ThePhotoEditorIsTheNamedProgramAndOnlyARealPictureGoesToTheDesktop)
{
    QStringList messages;
    const Report report = [&](const QString& m) { messages << m; };
    // No editor is named in these settings yet, so the first two calls would hand the picture to
    // the desktop. That would open a file by its type, hence the check of the content before it.
    QSettings settings(path("Arenadesk.INI"), QSettings::IniFormat);
    makeFile(path("Fotos QVN/run.png"), "#!/bin/sh\n");
    EXPECT_FALSE(startPhotoEditor(settings, QStringLiteral(".\\Fotos QVN\\run.png"), report, root));
    EXPECT_FALSE(startPhotoEditor(settings, QStringLiteral(".\\"), report, root));
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("not a picture")));

    settings.setValue(kPhotoEditorKey, QStringLiteral("PhotoFix.exe "));
    // With an editor named, the missing program is what gets reported, although the file is still
    // no picture.
    EXPECT_FALSE(startPhotoEditor(settings, QStringLiteral(".\\Fotos QVN\\run.png"), report, root));
    EXPECT_TRUE(messages.last().contains(QStringLiteral("\"PhotoFix.exe\" is not installed")));
}

// The backup program -----------------------------------------------------------------------------------------------

// The built backup program, copied once into a program folder that holds nothing else: the built program lies
// beside Arenadesk, where the programs' runs leave their user store and pictures, which it would back up too.
static QString backupProgram()
{
    // Function statics: the folder and the copy are made at the first call, shared by the tests
    // after it, and removed when the process ends.
    static QTemporaryDir folder;
    static const QString program = [] {
        const QString copy = QDir(folder.path()).filePath(QStringLiteral("backupqvn"));
        // If the copy fails the name stays empty; the process then cannot start and the tests fail
        // there.
        return QFile::copy(QStringLiteral(QV_BACKUP_PROGRAM), copy) ? copy : QString();
    }();
    return program;
}

class Backup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qv::test::openDatabase(db, qv::db::dictionary(), dir, {"ScoreBoard", "Competidor"}));
        ctx = std::make_unique<qv::db::ThreadContext>(*db);
    }

    // Runs the backup in the data folder and waits for its end, at most 60 seconds. The caller
    // owns the returned process and reads its exit code and output.
    QProcess* backup()
    {
        auto* p = new QProcess;
        p->setWorkingDirectory(dir.path());
        p->start(backupProgram(), {});
        EXPECT_TRUE(p->waitForFinished(60000));
        return p;
    }

    // The first column of each row as text. A file that cannot be opened or a statement that
    // cannot be prepared gives an empty list, so comparisons should be against an expected value
    // or a separate check.
    static QStringList rows(const QString& file, const char* sql)
    {
        sqlite3* db = nullptr;
        QStringList out;
        if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW)
                    out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            // Harmless when preparing failed, since finalizing a null statement does nothing.
            sqlite3_finalize(st);
        }
        // Needed even after a failed open, because SQLite usually hands out a handle then as well.
        sqlite3_close(db);
        return out;
    }

    // Members are destroyed in reverse order: first the context, then the database it refers to,
    // and the folder with the files last.
    QTemporaryDir dir;
    std::unique_ptr<qv::db::Database> db;
    std::unique_ptr<qv::db::ThreadContext> ctx;
};

TEST_F(Backup, CopiesEveryDataFileWholeWhileAnotherProgramWrites)
{
    qv::db::Table& people = ctx->table(qv::db::t::Competidor);
    // The names carry the numbers 1 to 300, so the comparison with the copy further down notices a
    // missing or swapped row.
    for (int i = 1; i <= 300; ++i) {
        ASSERT_TRUE(people.prime().ok());
        people.rec().set(qv::db::f::CM::FULLNAMEC, QStringLiteral("Competitor %1").arg(i));
        ASSERT_TRUE(people.insert().ok());
    }
    qv::db::Table& bouts = ctx->table(qv::db::t::ScoreBoard);
    ASSERT_TRUE(bouts.prime().ok());
    // The single record that the writer changes over and over.
    ASSERT_TRUE(bouts.insert().ok());

    QProcess writer;
    writer.start(QStringLiteral(QV_TEST_WRITER), {dir.path(), QStringLiteral("PUNTOAKA,PUNTOAO"), "0", "0"});
    ASSERT_TRUE(writer.waitForStarted());
    const QString source = QDir(dir.path()).filePath(QStringLiteral("scoreboard"));
    // A value above 10 proves that the writer is really at work. Without this wait the backup
    // might be over before the first write.
    ASSERT_TRUE(waitFor([&] {
        const QStringList v = rows(source, "SELECT PUNTOAKA FROM ScoreBoard");
        return !v.isEmpty() && v[0].toInt() > 10;
    }));

    // Takes over the process that backup() allocated.
    std::unique_ptr<QProcess> run(backup());
    // Checked before the kill below: only a writer that outlived the backup shows that the copying
    // took place under writes.
    EXPECT_EQ(writer.state(), QProcess::Running) << "the writer stopped before the backup ended";
    writer.kill();
    writer.waitForFinished();
    ASSERT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
    const QString said = QString::fromLocal8Bit(run->readAllStandardOutput());

    const QStringList made = QDir(dir.path()).entryList({QStringLiteral("Backup *")}, QDir::Dirs);
    ASSERT_EQ(made.size(), 1);
    // Date and time down to the second, as in "Backup 2024-05-01 093015".
    EXPECT_TRUE(made[0].contains(QRegularExpression(QStringLiteral("^Backup \\d{4}-\\d{2}-\\d{2} \\d{6}$"))));
    const QDir copies(QDir(dir.path()).filePath(made[0]));
    EXPECT_TRUE(said.contains(copies.path())) << said.toStdString();
    // nothing beside them but the list of what the backup holds
    EXPECT_EQ(copies.entryList(QDir::Files, QDir::Name), QStringList({"CONTENTS.txt", "Competidor", "scoreboard"}));

    const char* names = "SELECT FULLNAMEC FROM Competidor ORDER BY IDCOMPETIDOR";
    // SQLite answers the check with the single row "ok" when the file's structure is sound, and
    // with a list of errors otherwise.
    for (const char* file : {"Competidor", "scoreboard"})
        EXPECT_EQ(rows(copies.filePath(file), "PRAGMA integrity_check"), QStringList{"ok"}) << file;
    EXPECT_EQ(rows(copies.filePath("Competidor"), names), rows(QDir(dir.path()).filePath("Competidor"), names));
    // The writer is told to change both fields, so in a whole record they agree. Joined as in "57
    // 57" they come from one read of one row.
    const QStringList points = rows(copies.filePath("scoreboard"), "SELECT PUNTOAKA || ' ' || PUNTOAO FROM ScoreBoard");
    ASSERT_EQ(points.size(), 1);
    const QStringList both = points[0].split(' ');
    EXPECT_EQ(both[0], both[1]) << "the copy caught a half-written record";
    // The copy must hold the state of the running writer, of which more than 10 was seen before
    // the start, and not an older one left in the main file.
    EXPECT_GT(both[0].toInt(), 10);
}

// The data folder as the programs leave it, with the security file, the photos' table and settings files in the
// program folder (the folder of a copy of the backup program). The security and photo files are open in another
// program and their last changes are still in the write-ahead log, which a plain file copy would miss.
class BackupBesideTheProgram : public Backup {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Backup::SetUp());
        ASSERT_TRUE(programs.isValid());
        // A fixed umask makes the permissions of the files laid out here independent of the
        // account that runs the tests. It belongs to the whole process, so the old one is kept for
        // TearDown.
        savedMask = ::umask(022);
        qv::db::Table& people = ctx->table(qv::db::t::Competidor);
        ASSERT_TRUE(people.prime().ok());
        people.rec().set(qv::db::f::CM::FULLNAMEC, QStringLiteral("Ana Ruiz"));
        ASSERT_TRUE(people.insert().ok());
    }
    void TearDown() override
    {
        // The connections stay open until here, so that the backup of each test finds the changes
        // still in the log.
        for (sqlite3* open : held)
            sqlite3_close(open);
        ::umask(savedMask);
    }

    // Lays out the program folder `folder`: the backup program, "QvSecurity" as an older version left it (readable
    // by all), "Images" and a settings file.
    void layOutProgram(const QString& folder)
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(QV_BACKUP_PROGRAM), QDir(folder).filePath(QStringLiteral("backupqvn"))));
        hold(QDir(folder).filePath(QStringLiteral("QvSecurity")), "CREATE TABLE Users (Login TEXT)",
             "INSERT INTO Users VALUES ('boss')");
        // Set explicitly, so that a copy with the mode 0600 can only come from the backup program
        // and not from the original's permissions.
        ASSERT_EQ(::chmod(QFile::encodeName(QDir(folder).filePath(QStringLiteral("QvSecurity"))).constData(), 0644), 0);
        hold(QDir(folder).filePath(QStringLiteral("Images")), "CREATE TABLE Images (IDIMAGE INTEGER)",
             "INSERT INTO Images VALUES (7)");
        makeFile(QDir(folder).filePath(QStringLiteral("Formboard.INI")), "[Main]\nXPos=40\n");
    }

    void hold(const QString& file, const char* create, const char* insert)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
        // Remembered before the statements run, so that the connection is closed in TearDown even
        // if one of them fails.
        held.push_back(db);
        // The order matters: first the write-ahead log, then no automatic checkpoint, then the
        // data. With checkpoints off the table and its row stay in the "-wal" file while the
        // connection is open.
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA wal_autocheckpoint=0", create, insert})
            ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

    // The suffixes differ in case, and both files have to be found as settings.
    void makeSettings()
    {
        makeFile(QDir(dir.path()).filePath(QStringLiteral("Arenadesk.INI")), "[Browse]\nQuery1=Dojo\n");
        makeFile(QDir(dir.path()).filePath(QStringLiteral("xClock.ini")), "[Setup]\nx=1\n");
    }

    // Runs the backup program that lies in `folder` in the data folder; the folder it made.
    QDir runFrom(const QString& folder)
    {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QDir(folder).filePath(QStringLiteral("backupqvn")), {});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QStringList made = QDir(dir.path()).entryList({QStringLiteral("Backup *")}, QDir::Dirs);
        EXPECT_EQ(made.size(), 1);
        // value(0) gives an empty string when no folder was made, so the failed check above is
        // reported instead of an index out of range.
        return QDir(QDir(dir.path()).filePath(made.value(0)));
    }

    static int modeOf(const QString& file)
    {
        struct stat st {};
        // Only the permission bits, without the file type. A file that is not there gives -1,
        // which has all bits set and so also fails a check for absent bits.
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    }

    static QByteArray contentOf(const QString& file)
    {
        QFile f(file);
        // A text no test file contains, so that a missing file is not mistaken for an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir programs;
    std::vector<sqlite3*> held;
    mode_t savedMask = 0;
};

// Under a umask that leaves everything open to every account, the backup's folders and files are still its owner's.
TEST_F(BackupBesideTheProgram, TheBackupIsTheOwnersWhateverTheUmask)
{
    // Laid out while the umask is still 022. It is cleared only before the backup starts, which
    // inherits it as a child process.
    ASSERT_NO_FATAL_FAILURE(layOutProgram(programs.path()));
    makeSettings();
    ::umask(0);
    const QDir copies = runFrom(programs.path());
    EXPECT_EQ(modeOf(copies.path()), 0700);
    const QDir program(copies.filePath(QStringLiteral("Program folder")));
    EXPECT_EQ(modeOf(program.path()), 0700);
    int files = 0;
    for (const QDir& folder : {copies, program})
        for (const QString& name : folder.entryList(QDir::Files)) {
            ++files;
            // 077 covers the rights of the group and of all others; none may be left.
            EXPECT_EQ(modeOf(folder.filePath(name)) & 077, 0) << name.toStdString();
        }
    // Five files in the backup folder and three in "Program folder". The count keeps the loop from
    // passing because it found nothing to check.
    EXPECT_EQ(files, 8);
}

TEST_F(BackupBesideTheProgram, TheProgramFolderGoesIntoItsOwnFolderAndTheContentsSayWhatCameFromWhere)
{
    ASSERT_NO_FATAL_FAILURE(layOutProgram(programs.path()));
    makeSettings();
    const QDir copies = runFrom(programs.path());

    EXPECT_EQ(copies.entryList(QDir::Files, QDir::Name),
              QStringList({"Arenadesk.INI", "CONTENTS.txt", "Competidor", "scoreboard", "xClock.ini"}));
    const QDir program(copies.filePath(QStringLiteral("Program folder")));
    // Neither the backup program itself nor the "-wal" and "-shm" files beside the open databases
    // are taken along.
    EXPECT_EQ(program.entryList(QDir::Files, QDir::Name), QStringList({"Formboard.INI", "Images", "QvSecurity"}));

    // This row was only in the write-ahead log, so finding it in a single file shows that the copy
    // was made through the database engine or with the log included.
    EXPECT_EQ(rows(program.filePath("QvSecurity"), "SELECT Login FROM Users"), QStringList{"boss"});
    // The original is readable by all; its copy must not be.
    EXPECT_EQ(modeOf(program.filePath("QvSecurity")), 0600);
    EXPECT_EQ(rows(program.filePath("Images"), "SELECT IDIMAGE FROM Images"), QStringList{"7"});
    EXPECT_EQ(rows(copies.filePath("Competidor"), "SELECT FULLNAMEC FROM Competidor"), QStringList{"Ana Ruiz"});
    EXPECT_EQ(contentOf(program.filePath("Formboard.INI")), "[Main]\nXPos=40\n");
    EXPECT_EQ(contentOf(copies.filePath("Arenadesk.INI")), "[Browse]\nQuery1=Dojo\n");
    EXPECT_EQ(contentOf(copies.filePath("xClock.ini")), "[Setup]\nx=1\n");

    const QString contents = QString::fromUtf8(contentOf(copies.filePath("CONTENTS.txt")));
    const QString dataLine = QStringLiteral("From the data folder %1:").arg(QDir(dir.path()).absolutePath());
    const QString programLine =
        QStringLiteral("In the folder \"Program folder\", from the program folder %1:").arg(programs.path());
    EXPECT_TRUE(contents.contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))))
        << contents.toStdString();
    // The heading of the data folder has to come first, because the text is split at the program's
    // heading below.
    ASSERT_TRUE(contents.indexOf(dataLine) >= 0 && contents.indexOf(programLine) > contents.indexOf(dataLine))
        << contents.toStdString();
    const QString fromData = contents.mid(0, contents.indexOf(programLine));
    const QString fromProgram = contents.mid(contents.indexOf(programLine));
    // Each entry stands indented by two blanks with its name followed by an opening parenthesis.
    // Including both keeps a name inside another word or path from matching.
    for (const char* name : {"Competidor", "scoreboard", "Arenadesk.INI", "xClock.ini"})
        EXPECT_TRUE(fromData.contains(QStringLiteral("  %1 (").arg(QLatin1String(name)))) << name;
    for (const char* name : {"QvSecurity", "Images", "Formboard.INI"})
        EXPECT_TRUE(fromProgram.contains(QStringLiteral("  %1 (").arg(QLatin1String(name)))) << name;
    EXPECT_FALSE(contents.contains(QStringLiteral("NOT COPIED")));
}

TEST_F(BackupBesideTheProgram, WhenTheProgramLiesInTheDataFolderEverythingLiesTogether)
{
    ASSERT_NO_FATAL_FAILURE(layOutProgram(dir.path()));
    makeSettings();
    const QDir copies = runFrom(dir.path());

    // Folders are listed here too, so the expectation also says that no "Program folder" was made.
    // Each file appears once although the folder has both roles.
    EXPECT_EQ(copies.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"Arenadesk.INI", "CONTENTS.txt", "Competidor", "Formboard.INI", "Images", "QvSecurity",
                           "scoreboard", "xClock.ini"}));
    EXPECT_EQ(rows(copies.filePath("QvSecurity"), "SELECT Login FROM Users"), QStringList{"boss"});
    EXPECT_EQ(modeOf(copies.filePath("QvSecurity")), 0600);
    EXPECT_EQ(rows(copies.filePath("Images"), "SELECT IDIMAGE FROM Images"), QStringList{"7"});
    const QString contents = QString::fromUtf8(contentOf(copies.filePath("CONTENTS.txt")));
    EXPECT_TRUE(contents.contains(QStringLiteral("  QvSecurity ("))) << contents.toStdString();
    EXPECT_TRUE(contents.contains(dir.path())) << contents.toStdString();
}

TEST(BackupProgram, AFolderWithoutDataFilesIsReportedAndLeftAsItWas)
{
    QTemporaryDir empty;
    QProcess p;
    p.setWorkingDirectory(empty.path());
    p.start(backupProgram(), {});
    ASSERT_TRUE(p.waitForFinished(30000));
    // A code of its own: 2 for nothing to back up, against 1 when a server could not be dumped and
    // 0 for success.
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(QStringLiteral("nothing was backed up")));
    // No empty backup folder may be left behind either.
    EXPECT_TRUE(QDir(empty.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// With the settings file naming a server, the tables, pictures and users lie in its schema: pg_dump writes that
// schema into the backup, owner-only, beside the copies of the settings files.
class ServerBackup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qv::test::useServer(own, server));
        // Without a server to test against there is no database either, and `db` stays null. Each
        // test therefore has to check `server` first and returns without testing anything.
        if (!server)
            return;
        ASSERT_NO_FATAL_FAILURE(
            qv::test::openDatabase(db, qv::db::dictionary(), dir, {"Competidor", "Images"}, server));
    }

    // The backup is started without arguments, so the settings file in its working folder is how
    // it learns of the server.
    void nameServer(const qv::db::ServerConnection& s)
    {
        qv::test::nameServerInIni(QDir(dir.path()).filePath(QStringLiteral("Arenadesk.INI")), s);
    }

    // The backup folder the program made (there must be exactly one).
    QDir made()
    {
        const QStringList folders = QDir(dir.path()).entryList({QStringLiteral("Backup *")}, QDir::Dirs);
        EXPECT_EQ(folders.size(), 1);
        return QDir(QDir(dir.path()).filePath(folders.value(0)));
    }

    qv::test::ServerSchema own; // dropped after the database is closed
    std::optional<qv::db::ServerConnection> server;
    QTemporaryDir dir;
    std::unique_ptr<qv::db::Database> db;
};

TEST_F(ServerBackup, TheSchemaIsDumpedWholeIntoTheBackupFolder)
{
    if (!server)
        return;
    {
        // A block of its own, so the context is gone before the backup runs.
        qv::db::ThreadContext ctx(*db);
        qv::db::Table& people = ctx.table(qv::db::t::Competidor);
        ASSERT_TRUE(people.prime().ok());
        people.rec().set(qv::db::f::CM::FULLNAMEC, QStringLiteral("Ana Ruiz"));
        ASSERT_TRUE(people.insert().ok());
    }
    nameServer(*server);

    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(backupProgram(), {});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QDir copies = made();
    const QString dump = QString::fromStdString(own.name()) + QStringLiteral(".dump");
    // No "Competidor" file is here: the tables lie on the server, and only the dump holds them.
    EXPECT_EQ(copies.entryList(QDir::Files, QDir::Name), QStringList({"Arenadesk.INI", "CONTENTS.txt", dump}));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(copies.filePath(dump)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // the dump reads back as a whole schema with its rows
    QString pgRestore = QStandardPaths::findExecutable(QStringLiteral("pg_restore"));
    // Some systems keep the PostgreSQL tools in a folder for each version and not on the search
    // path. The first one found is used, and one on the path comes before all of these.
    for (const QString& v : QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (pgRestore.isEmpty())
            pgRestore = QStandardPaths::findExecutable(QStringLiteral("pg_restore"),
                                                       {QStringLiteral("/usr/lib/postgresql/%1/bin").arg(v)});
    ASSERT_FALSE(pgRestore.isEmpty());
    QProcess restore;
    // With "-" as the file pg_restore writes the dump as an SQL script to its standard output and
    // needs no database to restore into.
    restore.start(pgRestore, {QStringLiteral("--file=-"), copies.filePath(dump)});
    ASSERT_TRUE(restore.waitForFinished(60000));
    EXPECT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
    const QString script = QString::fromUtf8(restore.readAllStandardOutput());
    EXPECT_TRUE(script.contains(QStringLiteral("Ana Ruiz")));
    // PostgreSQL folds unquoted names to lower case, so a table with a capital in its name appears
    // in the script with quotes.
    EXPECT_TRUE(script.contains(QStringLiteral("\"Images\"")));
    QFile contentsFile(copies.filePath("CONTENTS.txt"));
    ASSERT_TRUE(contentsFile.open(QIODevice::ReadOnly));
    const QString contents = QString::fromUtf8(contentsFile.readAll());
    EXPECT_TRUE(contents.contains(
        QStringLiteral("  %1 (the schema %2 of the database server").arg(dump, QString::fromStdString(own.name()))))
        << contents.toStdString();
    EXPECT_FALSE(contents.contains(QStringLiteral("SQLite"))) << "a server's dump is no SQLite database";
    EXPECT_TRUE(contents.contains(QStringLiteral("A server's dump holds its schema"))) << contents.toStdString();
}

TEST_F(ServerBackup, AServerThatCannotBeDumpedIsNamedAndTheBackupFails)
{
    if (!server)
        return;
    qv::db::ServerConnection nowhere = *server;
    // A host that begins with a slash is taken as the folder of a local socket. This one does not
    // exist, so connecting fails at once and without any network.
    nowhere.host = QDir(dir.path()).filePath(QStringLiteral("no-server-here"));
    nameServer(nowhere);

    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(backupProgram(), {});
    ASSERT_TRUE(p.waitForFinished(60000));
    // The backup as a whole counts as failed although the settings file was copied.
    EXPECT_EQ(p.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(said.contains(nowhere.describe()) && said.contains(QStringLiteral("was not backed up")))
        << said.toStdString();
    const QDir copies = made();
    // What could be copied stays, and no partial dump is left that might be taken for a usable
    // one.
    EXPECT_EQ(copies.entryList(QDir::Files, QDir::Name), QStringList({"Arenadesk.INI", "CONTENTS.txt"}));
    QFile contents(copies.filePath("CONTENTS.txt"));
    ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
    // The list inside the backup records the failure too, so it can still be seen when the
    // program's output is gone.
    EXPECT_TRUE(contents.readAll().contains("NOT COPIED"));
}
