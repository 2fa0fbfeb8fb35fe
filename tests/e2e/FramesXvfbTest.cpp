// SPDX-License-Identifier: GPL-3.0-or-later
// Every window but the main window under a real window manager (openbox): the info boxes have a
// caption and neither a minimise nor a maximise box, the player and high-score dialogs a caption
// with the close box, and the message, about and update windows stay without a frame.
#include "XvfbTest.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using pegu::test::WaitUntil;
namespace places = pegu::test::places;

// What a window may do, as the window manager says in _NET_WM_ALLOWED_ACTIONS, and how thick
// its frame is on each side (left, right, top, bottom).
struct TManaged {
    QString Actions;
    QList<int> Extents;
    bool Offers(const char* action) const {
        return Actions.contains(QStringLiteral("_NET_WM_ACTION_") + QLatin1String(action));
    }
    bool Captioned() const { return Extents.size() == 4 && Extents[2] > Extents[3]; }
    bool Frameless() const { return Extents == QList<int>{0, 0, 0, 0}; }
};

std::ostream& operator<<(std::ostream& out, const TManaged& m) {
    QStringList extents;
    for (int e : m.Extents)
        extents << QString::number(e);
    return out << "actions " << m.Actions.toStdString() << "; frame " << extents.join(',').toStdString();
}

class Frames : public pegu::test::XvfbTest {
protected:
    void SetUp() override {
        XvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        StartX();
        if (HasFatalFailure())
            return;
        StartWindowManager();
    }
    bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }

    // A visible window of the process with exactly this title, once it has one.
    QString WaitForWindow(const QProcess& process, const QString& title) {
        QString found;
        WaitUntil([&] {
            for (const QString& id : WindowsOf(process))
                if (Name(id) == title)
                    found = id;
            return !found.isEmpty() || process.state() == QProcess::NotRunning;
        }, 20000);
        return found;
    }
    QString WaitForWindowOfSize(const QProcess& process, const QSize& size) {
        QString found;
        WaitUntil([&] {
            found = WindowOfSize(process, size);
            return !found.isEmpty() || process.state() == QProcess::NotRunning;
        }, 60000);
        return found;
    }

    // The window as the manager has taken it in: it sets both properties when it frames it.
    TManaged Managed(const QString& id) {
        TManaged m;
        WaitUntil([&] {
            m.Actions = Property(id, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
            const QString extents = Property(id, QStringLiteral("_NET_FRAME_EXTENTS"));
            m.Extents.clear();
            const QRegularExpression number(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
            if (const auto match = number.match(extents); match.hasMatch())
                for (int i = 1; i <= 4; ++i)
                    m.Extents << match.captured(i).toInt();
            return m.Actions.contains(QStringLiteral("_NET_WM_ACTION_")) && m.Extents.size() == 4;
        }, 10000);
        return m;
    }

    void ExpectCaptionWithoutBoxes(const QString& what, const TManaged& m) {
        EXPECT_TRUE(m.Captioned()) << what.toStdString() << ": " << m;
        EXPECT_FALSE(m.Offers("MINIMIZE")) << what.toStdString() << ": " << m;
        EXPECT_FALSE(m.Offers("MAXIMIZE_HORZ") || m.Offers("MAXIMIZE_VERT")) << what.toStdString() << ": " << m;
        EXPECT_FALSE(m.Offers("RESIZE")) << what.toStdString() << ": " << m;
    }
    void Key(const QString& key) { XDo({QStringLiteral("key"), key}); }
    bool Gone(const QProcess& process, const QString& id) {
        return WaitUntil([&] { return !WindowsOf(process).contains(id); }, 10000);
    }

    QProcess game_;
};

}  // namespace

// The game's own boxes and dialogs, opened as a player opens them.
TEST_F(Frames, TheGamesBoxesAndDialogsHaveTheirFrames) {
    if (!Ready())
        return;
    StartProgram(game_);
    QProcess& game = game_;
    const QString main = WaitForWindowOfSize(game, QSize(places::MainWidth, places::MainHeight));
    ASSERT_FALSE(main.isEmpty()) << "no main window" << Report(game);
    XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
    const QPoint origin = Geometry(main).topLeft();
    ASSERT_TRUE(WaitUntil([&] { return CurtainUp(origin); }, 20000)) << "the curtain did not go up";

    // The rules and the restart question: the info box, with its caption only. It still takes
    // the keyboard: Escape closes it.
    struct TBox {
        const char* What;
        QString Title;
        std::function<void()> Open;
    };
    const TBox boxes[] = {
        {"rules box", QStringLiteral("Pegu - Brimels Solo Halma"), [&] { Key(QStringLiteral("F1")); }},
        {"restart question", QStringLiteral("Neustart..."), [&] { ClickAt(origin + places::Restart); }},
    };
    for (const TBox& box : boxes) {
        // A closed box lowers and raises the curtain; commands wait for it.
        ASSERT_TRUE(WaitUntil([&] { return CurtainUp(origin); }, 20000)) << "the curtain did not go up";
        box.Open();
        const QString id = WaitForWindow(game, box.Title);
        ASSERT_FALSE(id.isEmpty()) << box.What << Report(game);
        ExpectCaptionWithoutBoxes(QString::fromLatin1(box.What), Managed(id));
        EXPECT_TRUE(WaitUntil([&] { return Focus() == id; }, 10000)) << box.What << ": focus on " << Focus().toStdString();
        Key(QStringLiteral("Escape"));
        ASSERT_TRUE(Gone(game, id)) << box.What;
    }

    // The player and high-score dialogs: a caption with the close box, neither maximise nor
    // resize. (Openbox keeps its minimise box on them: tool bars alone lose it there, and a
    // tool bar loses its close box under other managers.)
    const struct {
        const char* What;
        QPoint At;
        QString Title;
    } dialogs[] = {{"player dialog", places::Players, QStringLiteral("Wähle Spieler...")},
                   {"high-score dialog", places::Scores, QStringLiteral("High Scores...")}};
    for (const auto& d : dialogs) {
        ASSERT_TRUE(WaitUntil([&] { return CurtainUp(origin); }, 20000)) << "the curtain did not go up";
        ClickAt(origin + d.At);
        const QString id = WaitForWindow(game, d.Title);
        ASSERT_FALSE(id.isEmpty()) << d.What << Report(game);
        const TManaged m = Managed(id);
        EXPECT_TRUE(m.Captioned()) << d.What << ": " << m;
        EXPECT_TRUE(m.Offers("CLOSE")) << d.What << ": " << m;
        EXPECT_FALSE(m.Offers("MAXIMIZE_HORZ") || m.Offers("MAXIMIZE_VERT")) << d.What << ": " << m;
        EXPECT_FALSE(m.Offers("RESIZE")) << d.What << ": " << m;
        Key(QStringLiteral("Escape"));
        ASSERT_TRUE(Gone(game, id)) << d.What;
    }
}

// The borderless windows stay borderless under a window manager: the message window, the about
// window, and the update's progress window with the question after its download.
TEST_F(Frames, TheBorderlessWindowsGetNoFrame) {
    if (!Ready())
        return;
    const struct {
        const char* Demo;
        const char* Mode;
    } single[] = {{PEGU_DIALOGS_DEMO, "info"}, {PEGU_DIALOGS_DEMO, "question"}, {PEGU_DIALOGS_DEMO, "about"}};
    for (const auto& s : single) {
        QProcess demo;
        StartProgram(demo, QStringLiteral("demo.err"), QString::fromLatin1(s.Demo), {QString::fromLatin1(s.Mode)});
        QString id;
        ASSERT_TRUE(WaitUntil([&] {
            const QStringList shown = WindowsOf(demo);
            id = shown.isEmpty() ? QString() : shown.first();
            return !id.isEmpty() || demo.state() == QProcess::NotRunning;
        }, 20000) && !id.isEmpty()) << s.Mode << Report(demo, QStringLiteral("demo.err"));
        const TManaged m = Managed(id);
        EXPECT_TRUE(m.Frameless()) << s.Mode << ": " << m;
        demo.kill();
        demo.waitForFinished(5000);
    }

    // The update: the rules box (captioned, as in the game), then the progress window, then the
    // question whether to install.
    QProcess& update = game_;
    StartProgram(update, QStringLiteral("update.err"), QStringLiteral(PEGU_UPDATE_DEMO));
    const QString rules = WaitForWindow(update, QStringLiteral("Spielregeln"));
    ASSERT_FALSE(rules.isEmpty()) << Report(update, QStringLiteral("update.err"));
    ExpectCaptionWithoutBoxes(QStringLiteral("rules box of the update"), Managed(rules));
    const QString progress = WaitForWindow(update, QStringLiteral("Internetupdate"));
    ASSERT_FALSE(progress.isEmpty()) << Report(update, QStringLiteral("update.err"));
    EXPECT_TRUE(Managed(progress).Frameless()) << "progress window: " << Managed(progress);
    const QString question = WaitForWindow(update, QStringLiteral("Frage:"));
    ASSERT_FALSE(question.isEmpty()) << Report(update, QStringLiteral("update.err"));
    EXPECT_TRUE(Managed(question).Frameless()) << "question: " << Managed(question);
}
