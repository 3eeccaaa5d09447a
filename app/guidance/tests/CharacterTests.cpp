// The character's bundle (the built-in one, and bundles that must be
// refused) and the overlay character on a window: a child of the window,
// requests in order, speech shown word by word as plain text, its menu.

#include "CharacterBundle.h"
#include "CharacterOverlay.h"
#include "GuidanceFakes.h"
#include "OverlayCharacter.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A small valid SVG of one filled rectangle. The refused bundles below mostly keep it and spoil
// one other thing, so it has to stay valid itself: otherwise they would be refused for the wrong
// reason.
const char *const svgFrame =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"10\" height=\"10\"/></svg>";

// A bundle folder with the manifest given and the frames it names.
QString writeBundle(const QTemporaryDir &dir, const QByteArray &manifest, const QMap<QString, QByteArray> &files)
{
    // A file that can't be opened is passed over without a report. A bundle meant to be good would
    // then show up as refused in the test that reads it.
    QFile m(dir.filePath(QStringLiteral("manifest.json")));
    if (m.open(QIODevice::WriteOnly))
        m.write(manifest);
    // The keys are file names relative to the bundle's folder. No subfolder is created, so a key
    // with a folder in it would not get written.
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile f(dir.filePath(it.key()));
        if (f.open(QIODevice::WriteOnly))
            f.write(it.value());
    }
    // Both QFile objects close when they go out of scope, which writes out what they still buffer.
    // The caller can therefore read the manifest as soon as it has the path.
    return m.fileName();
}

// The defaults describe a bundle that is accepted once its frame file exists. A refused case
// changes one argument and leaves the others, so that the refusal can be traced to that one.
QByteArray manifestWith(const QString &frameFile, const QString &animation = QStringLiteral("RestPose"),
                        int width = 48, const QString &format = QStringLiteral("tessel-character/1"))
{
    // The single arg() calls fill %1 and %2, then the call with two strings fills %3 and %4 in one
    // pass, so a percent sign in the frame's name is not taken for a placeholder. With "rest.svg"
    // and the defaults, the frame "rest" maps to that file and "RestPose" shows it with the number
    // 100.
    const QByteArray text = QStringLiteral("{\"format\": \"%1\", \"name\": \"Test\", \"width\": %2, \"height\": 48, "
                                           "\"frames\": {\"rest\": \"%3\"}, \"animations\": {\"%4\": [[\"rest\", 100]]}}")
                                .arg(format)
                                .arg(width)
                                .arg(frameFile, animation)
                                .toUtf8();
    return text;
}

} // namespace

// Checks the built-in bundle by reading it as any other is read, then by drawing its frames. The
// animation names are spelled out here, so renaming one in the bundle fails this test.
TEST(CharacterBundle, BuiltInBundleHasEveryAnimationTheAssistantPlays)
{
    guiTestApp();
    const std::optional<CharacterBundle> bundle = CharacterBundle::read(CharacterBundle::builtInManifest());
    // An assertion rather than an expectation, because the lines below dereference the optional.
    ASSERT_TRUE(bundle);
    for (const char *name : {"RestPose", "Read", "ReadReturn", "Decline", "DeclineReturn", "GestureRight",
                             "GestureRightReturn", "GestureLeft", "GestureLeftReturn", "Greet", "GreetReturn"})
        EXPECT_TRUE(bundle->animations.contains(QString::fromLatin1(name))) << name;
    const QImage rest = bundle->frame(QStringLiteral("rest"));
    // A null image has no pixels to look at, so the test ends here before it asks for colours.
    ASSERT_FALSE(rest.isNull());
    // Painted, with a transparent background.
    EXPECT_EQ(rest.pixelColor(0, 0).alpha(), 0);
    // The corner has to be fully transparent and the middle at least partly painted. Together they
    // rule out both an empty image and one with a filled background.
    EXPECT_GT(rest.pixelColor(rest.width() / 2, rest.height() / 2).alpha(), 0);
    // Every frame is drawn at the character's size when asked for, also in
    // a copy of the bundle (as the character keeps it).
    const CharacterBundle copy = *bundle;
    // The size is compared with the bundle's own size field, not with a number written here, so a
    // character redrawn at another size still passes.
    for (const QString &name : bundle->frameNames()) {
        EXPECT_EQ(copy.frame(name).size(), bundle->size) << name.toStdString();
        // QImage compares its contents, so the original and its copy must yield the same picture,
        // not just pictures of the same size.
        EXPECT_EQ(bundle->frame(name), copy.frame(name)) << name.toStdString();
    }
    // An unknown name gives a null image, which a caller can test for, instead of an error or some
    // other frame.
    EXPECT_TRUE(bundle->frame(QStringLiteral("no such frame")).isNull());
}

// Covers the kinds of setting manifestFor() tells apart: one that names an .acs file, a folder,
// and a path to a manifest.
TEST(CharacterBundle, TheSettingNamesABundle)
{
    QTemporaryDir dir;
    const QString builtIn = CharacterBundle::builtInManifest();
    EXPECT_EQ(CharacterBundle::manifestFor(QString()), builtIn);
    // An .acs file stands for the built-in bundle, whether its name is in capitals or small
    // letters and whether its path uses slashes or backslashes. Neither path needs to exist.
    EXPECT_EQ(CharacterBundle::manifestFor(QStringLiteral("/opt/tessel/PELBO.ACS")), builtIn);
    EXPECT_EQ(CharacterBundle::manifestFor(QStringLiteral("C:\\Program Files\\Tessel\\pelbo.acs")), builtIn);
    // A folder is completed with "manifest.json". Nothing was written into this one, so the path
    // is formed without asking whether the manifest is there.
    EXPECT_EQ(CharacterBundle::manifestFor(dir.path()), QDir(dir.path()).filePath(QStringLiteral("manifest.json")));
    EXPECT_EQ(CharacterBundle::manifestFor(QStringLiteral("/x/my.json")), QStringLiteral("/x/my.json"));
}

// Runs one accepted bundle and a row of spoiled ones through the same steps. The accepted one
// shows that the helpers write something readable; without it, a mistake in them would make the
// refusals pass for nothing.
TEST(CharacterBundle, BundlesThatAreAmissAreRefused)
{
    guiTestApp();
    struct Case
    {
        const char *what;
        QByteArray manifest;
        // File name to contents, as writeBundle() takes them. An empty map leaves the manifest
        // alone in the folder.
        QMap<QString, QByteArray> files;
    };
    const QByteArray frame(svgFrame);
    // The two oversized cases add only trailing spaces, which neither XML nor JSON minds. 300 *
    // 1024 is 307200 bytes on top of the frame and 70 * 1024 is 71680 on top of the manifest, so
    // length is the one thing that sets them apart from the good bundle.
    const Case cases[] = {
        {"a good one", manifestWith(QStringLiteral("rest.svg")), {{QStringLiteral("rest.svg"), frame}}},
        {"a frame outside the folder", manifestWith(QStringLiteral("../rest.svg")), {}},
        {"a frame that is not SVG", manifestWith(QStringLiteral("rest.png")), {{QStringLiteral("rest.png"), frame}}},
        {"a broken SVG", manifestWith(QStringLiteral("rest.svg")), {{QStringLiteral("rest.svg"), "<svg"}}},
        {"an oversized frame", manifestWith(QStringLiteral("rest.svg")),
         {{QStringLiteral("rest.svg"), frame + QByteArray(300 * 1024, ' ')}}},
        {"no rest pose", manifestWith(QStringLiteral("rest.svg"), QStringLiteral("Wave")),
         {{QStringLiteral("rest.svg"), frame}}},
        {"an absurd size", manifestWith(QStringLiteral("rest.svg"), QStringLiteral("RestPose"), 100000),
         {{QStringLiteral("rest.svg"), frame}}},
        {"another format", manifestWith(QStringLiteral("rest.svg"), QStringLiteral("RestPose"), 48, QStringLiteral("x")),
         {{QStringLiteral("rest.svg"), frame}}},
        {"not JSON", "PELBO", {}},
        {"an oversized manifest", manifestWith(QStringLiteral("rest.svg")) + QByteArray(70 * 1024, ' '),
         {{QStringLiteral("rest.svg"), frame}}},
    };
    for (const Case &k : cases) {
        // A new folder for each case, removed at the end of the round, so that no frame of an
        // earlier case is found by a later one.
        QTemporaryDir dir;
        const QString path = writeBundle(dir, k.manifest, k.files);
        QString why;
        // Wrapping the text in a QByteArray compares the characters; two plain char pointers would
        // be compared by address.
        const bool good = QByteArray(k.what) == "a good one";
        // The reason is put into the message when the comparison has failed, and by then read()
        // has filled it in. A good bundle that is refused thus says why.
        EXPECT_EQ(CharacterBundle::read(path, &why).has_value(), good) << k.what << ": " << why.toStdString();
    }
}

// Follows two requests through the queue: the first starts at once, the second waits for it. The
// text holds markup and an ampersand, which have to come out of the balloon exactly as they went
// in.
TEST(OverlayCharacter, AChildOfTheWindowThatSpeaksPlainWordsInOrder)
{
    guiTestApp();
    QWidget window;
    window.resize(900, 700);
    window.show();
    // Declared after the window and so destroyed before it, while the window that holds the
    // overlay still exists. The other tests here keep the same order.
    OverlayCharacter character(&window);
    ASSERT_TRUE(character.load(QString()));
    character.show();
    ASSERT_TRUE(character.overlay());
    EXPECT_EQ(character.overlay()->parentWidget(), &window);
    // isWindow() would be true for a top-level window even if it had a parent, so the parent check
    // above is not enough.
    EXPECT_FALSE(character.overlay()->isWindow());

    const CharacterRequestPtr wave = character.play(QStringLiteral("Read"));
    const QString text = QStringLiteral("Growth of <b>12%</b> & more");
    const CharacterRequestPtr said = character.speak(text);
    // Both states are read before the event loop runs again: the first request is started inside
    // play() itself, and the speech is merely queued behind it.
    EXPECT_EQ(wave->status(), CharacterRequest::InProgress);
    EXPECT_EQ(said->status(), CharacterRequest::Pending);
    QTRY_VERIFY_WITH_TIMEOUT(said->status() == CharacterRequest::InProgress, 3000);
    // The speech may not start while the animation is still going, so the animation has to be
    // complete by the time the speech is in progress.
    EXPECT_EQ(wave->status(), CharacterRequest::Complete);
    // Word by word: the first word first, the whole text in the end, as it
    // is written.
    QTRY_VERIFY_WITH_TIMEOUT(!character.balloonText().isEmpty(), 2000);
    // How many words are out at this moment depends on timing, so the test accepts any beginning
    // of the text.
    EXPECT_TRUE(text.startsWith(character.balloonText()));
    QTRY_VERIFY_WITH_TIMEOUT(said->ended(), 5000);
    EXPECT_EQ(character.balloonText(), text);
    // An animation the bundle lacks fails at once.
    EXPECT_EQ(character.play(QStringLiteral("Juggle"))->status(), CharacterRequest::Failed);
}

// A speech stays whole in the balloon until it has been shown long enough
// to be read, counted from its first word: the next speech waits for that
// (an animation between them does not), and after a stop it waits no more.
TEST(OverlayCharacter, ASpeechStaysUntilItCanBeRead)
{
    guiTestApp();
    QWidget window;
    window.resize(900, 700);
    window.show();
    OverlayCharacter character(&window);
    ASSERT_TRUE(character.load(QString()));
    character.show();
    const QString first = QStringLiteral("Right click on me to hide me again.");
    const QString second = QStringLiteral("Then choose Hide.");
    // All three requests are queued before the event loop runs, so the second speech is already
    // waiting while the first one is shown.
    const CharacterRequestPtr said = character.speak(first);
    const CharacterRequestPtr wave = character.play(QStringLiteral("Read"));
    character.speak(second);
    QElapsedTimer shown;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !character.balloonText().isEmpty(); }, 3000));
    // Started when the first word is noticed, which can be a little after it appeared. The
    // measured time then comes out slightly short, and the 100 ms taken off further down allow for
    // that.
    shown.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wave->ended(); }, 5000));
    // The speech's request is complete although its text still stands in the balloon. Completion
    // lets the animation go on, while the reading time holds back the next speech.
    EXPECT_EQ(said->status(), CharacterRequest::Complete);
    EXPECT_EQ(character.balloonText(), first) << "the animation plays while the text is read";
    // Waits for any change of the text, since the next speech arrives word by word and is not
    // whole when it first shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return character.balloonText() != first; }, 10000));
    EXPECT_GE(shown.elapsed(), OverlayCharacter::readingTimeMs(first) - 100);
    EXPECT_TRUE(second.startsWith(character.balloonText()));

    // The second speech has just become whole here, so without the stop its own reading time would
    // still hold back the third.
    ASSERT_TRUE(QTest::qWaitFor([&] { return character.balloonText() == second; }, 5000));
    character.stop();
    const QString third = QStringLiteral("Again.");
    character.speak(third);
    // The short limit is the point of this check: a leftover wait would let it run out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return character.balloonText() == third; }, 1000));
}

// Stops one running and one queued request, then drives the menu through its actions without
// opening it on the screen.
TEST(OverlayCharacter, StopInterruptsAndTheMenuHides)
{
    guiTestApp();
    QWidget window;
    window.resize(900, 700);
    window.show();
    OverlayCharacter character(&window);
    ASSERT_TRUE(character.load(QString()));
    character.show();
    const CharacterRequestPtr move = character.moveTo(QPoint(600, 400));
    const CharacterRequestPtr speech = character.speak(QStringLiteral("Later."));
    // Comes before the event loop has run again, so the move had no time to finish and the speech
    // never got its turn. Both have to end as interrupted, not only the one in front.
    character.stop();
    EXPECT_EQ(move->status(), CharacterRequest::Interrupted);
    EXPECT_EQ(speech->status(), CharacterRequest::Interrupted);

    // The spies are made after stop(), so they count signals from the menu part alone.
    QSignalSpy hidden(&character, &CharacterPort::hidden);
    QSignalSpy replay(&character, &CharacterPort::replayCommand);
    ASSERT_TRUE(character.menu());
    QStringList captions;
    for (QAction *a : character.menu()->actions())
        captions << a->text();
    // QAction::text() keeps the ampersand that marks the shortcut letter, so the captions are
    // compared with it.
    EXPECT_TRUE(captions.contains(QStringLiteral("&Replay Message")));
    EXPECT_TRUE(captions.contains(QStringLiteral("&Hide")));
    // Set after the menu was first fetched, so the loop below checks that the change reaches the
    // action in the menu.
    character.setReplayEnabled(false);
    for (QAction *a : character.menu()->actions()) {
        if (a->text() == QStringLiteral("&Replay Message")) {
            EXPECT_FALSE(a->isEnabled());
        }
        if (a->text() == QStringLiteral("&Hide"))
            a->trigger();
    }
    // One trigger has to give exactly one signal, with the character already out of sight.
    EXPECT_EQ(hidden.size(), 1);
    EXPECT_FALSE(character.isVisible());
    EXPECT_EQ(replay.size(), 0);
}

// Puts the character near the upper right corner, where the balloon has little room above and to
// the right. At x = 700 in a window 800 wide, 100 pixels are left, so a wider balloon has to move
// to the left.
TEST(OverlayCharacter, MovesWithinTheWindowAndKeepsItsBalloonInside)
{
    guiTestApp();
    QWidget window;
    window.resize(800, 600);
    window.show();
    OverlayCharacter character(&window);
    ASSERT_TRUE(character.load(QString()));
    character.show();
    character.moveTo(QPoint(700, 20));
    character.speak(QStringLiteral("A rather long piece of advice that has to wrap over several lines of the balloon "
                                   "so that it stays readable."));
    // Brings the queued move and speech to their end without waiting for walking or word timing,
    // so the geometry below is final.
    character.finishAll();
    EXPECT_EQ(character.geometry().topLeft(), QPoint(700, 20));
    const QRect balloon = character.overlay()->balloonRect();
    ASSERT_FALSE(balloon.isEmpty());
    EXPECT_TRUE(QRect(QPoint(0, 0), window.size()).contains(balloon));
    // No room above: the balloon goes below the character.
    EXPECT_GT(balloon.top(), character.geometry().top());
}

// Keeps an area free that is not a widget of the window: the test passes it as a rectangle, and
// the balloon has to avoid it both above and below the character.
TEST(OverlayCharacter, TheBalloonStandsClearOfAWindowAboveTheOwner)
{
    guiTestApp();
    QWidget window;
    window.resize(1000, 700);
    window.show();
    OverlayCharacter character(&window);
    ASSERT_TRUE(character.load(QString()));
    // The welcome window over the owner, the character left of it.
    const QRect welcome(400, 100, 500, 450);
    character.setBalloonClearOf(welcome);
    character.show();
    struct Case
    {
        QPoint at;
        bool above;
    };
    // At y = 300 there is room for the balloon above the character; at y = 40 there is not, and it
    // has to go elsewhere while still avoiding the rectangle.
    for (const Case &k : {Case{QPoint(290, 300), true}, Case{QPoint(290, 40), false}}) {
        character.moveTo(k.at);
        character.speak(QStringLiteral("Welcome! These links show where help is found, and Begin starts the program."));
        character.finishAll();
        const QRect balloon = character.overlay()->balloonRect();
        ASSERT_FALSE(balloon.isEmpty());
        EXPECT_FALSE(balloon.intersects(welcome)) << k.at.y();
        EXPECT_TRUE(QRect(QPoint(0, 0), window.size()).contains(balloon));
        EXPECT_EQ(balloon.bottom() < character.geometry().top(), k.above) << k.at.y();
    }
    // Without the window the balloon starts at the character's left edge.
    character.setBalloonClearOf(QRect());
    // No new speech is made here: clearing the rectangle has to place the balloon already showing
    // anew.
    EXPECT_EQ(character.overlay()->balloonRect().left(), character.geometry().left());
}

// However long the words and however wide the window, the balloon's box
// holds them as they are drawn: wrapped in a box only as wide as its widest
// line, a text can break once more and lose its last line.
TEST(OverlayCharacter, TheBalloonHoldsItsWholeText)
{
    guiTestApp();
    // The first text has double spaces, so it also shows that they are reduced to single ones; the
    // third is far too short to wrap.
    const QString texts[] = {
        QStringLiteral("Greetings, Pelbo at your service.  I can help you interpret circled data.  Right click on "
                       "the red circled data to call me.  Right click on me to hide me."),
        QStringLiteral("This is a critical setting! Initial placement is based on your historical trend line, limited "
                       "to 20%. Enter your EPS growth projection at the bottom of the graph or move the projection line"),
        QStringLiteral("Short."),
    };
    QWidget window;
    window.show();
    OverlayCharacter character(&window);
    ASSERT_TRUE(character.load(QString()));
    character.show();
    // Steps of 3 from 400 to 1000 give 201 widths, each tried with all three texts, because a bad
    // line break may appear at just a few widths.
    for (int width = 400; width <= 1000; width += 3) {
        window.resize(width, 600);
        for (const QString &text : texts) {
            character.moveTo(QPoint(30, 400));
            character.speak(text);
            character.finishAll();
            const CharacterOverlay *overlay = character.overlay();
            const QRect words = overlay->balloonTextRect();
            // Wraps the whole text again inside the balloon's own text rectangle, with the
            // overlay's font. If a line breaks once more there, the result is taller than the
            // rectangle and the height check fails.
            const QRect needed = QFontMetrics(overlay->font())
                                     .boundingRect(words, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                                                   overlay->balloonWhole());
            // The overlay keeps the text with its white space simplified, so "service.  I" with
            // two spaces is held with one.
            ASSERT_EQ(overlay->balloon(), text.simplified());
            ASSERT_TRUE(overlay->balloonRect().contains(words));
            ASSERT_LE(needed.height(), words.height()) << width << ": " << text.toStdString();
            ASSERT_LE(needed.width(), words.width()) << width << ": " << text.toStdString();
        }
    }
}

// The window's commands (a list of items down its left side, a button) stay
// uncovered: the balloon slides along the character, goes below it, and
// where it finds no clear place the character first steps aside.
TEST(OverlayCharacter, TheBalloonCoversNoCommandOfTheWindow)
{
    guiTestApp();
    QWidget window;
    window.resize(1000, 700);
    // The list and the button are children of the window, which deletes them.
    auto *list = new QListWidget(&window);
    list->setGeometry(0, 0, 200, 700);
    for (int i = 0; i < 60; ++i)
        list->addItem(QStringLiteral("Command %1").arg(i));
    auto *button = new QPushButton(QStringLiteral("Go"), &window);
    button->setGeometry(600, 100, 120, 30);
    window.show();
    QVector<QRect> commands;
    for (int i = 0; i < list->count(); ++i) {
        // Item rectangles are in the viewport's coordinates and exist for items scrolled out of
        // view too. Cutting them to the viewport leaves those empty, so just the visible items
        // count as commands.
        const QRect shown = list->visualItemRect(list->item(i)) & list->viewport()->rect();
        if (!shown.isEmpty())
            commands << shown.translated(list->viewport()->mapTo(&window, QPoint()));
    }
    commands << button->geometry();

    OverlayCharacter character(&window);
    ASSERT_TRUE(character.load(QString()));
    character.show();
    const QString advice = QStringLiteral("Setting the High PE is critical! Make sure that you base this value on "
                                          "your future expectations for the company.");
    struct Case
    {
        const char *what;
        QPoint at;
        // Whether the character is expected to end where it was sent, or beside it.
        bool staysPut;
    };
    // The list ends at x = 199 and the button covers y from 100 to 129. The first place is just
    // clear of the list, the second has 10 pixels between button and character, and the third lies
    // on the list itself.
    const Case cases[] = {
        {"just right of the list", QPoint(210, 300), true},
        {"under the button", QPoint(610, 140), true},
        {"on the list", QPoint(40, 300), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        character.moveTo(c.at);
        character.speak(advice);
        character.finishAll();
        // Compares two truths, so a character that steps aside without need fails just like one
        // that stays on the list.
        EXPECT_EQ(character.geometry().topLeft() == c.at, c.staysPut);
        const QRect balloon = character.overlay()->balloonRect();
        EXPECT_TRUE(QRect(QPoint(0, 0), window.size()).contains(balloon));
        for (const QRect &command : commands)
            EXPECT_FALSE(balloon.intersects(command)) << balloon.x() << "," << balloon.y() << " over "
                                                      << command.x() << "," << command.y();
        // A character that has stepped aside must itself be clear of the commands, not just its
        // balloon.
        if (!c.staysPut) {
            for (const QRect &command : commands)
                EXPECT_FALSE(character.geometry().intersects(command));
        }
    }
}
