// SPDX-License-Identifier: GPL-3.0-or-later
// TBirdWindow: the greeting bird that stands on the desktop, looks at the pointer and speaks.
#include "BirdWindow.h"

#include "DialogSupport.h"
#include "MessageWindow.h"
#include "Services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <cstdlib>

namespace pegu {

namespace {

// Puts a small frameless bird window on the desktop, with a picture, a pair of eyes and a speech
// balloon as its children. Showing it queues FormShow, which brings it to the front once the event
// loop runs; the first showing also centres it. Speak places the balloon by the window's position
// on its screen, shows it, then runs Animate and, if asked, PlayHello. Wait processes events in
// between, so other handlers can run before these methods return.
const QColor EdgeColor(20, 28, 40);  // the bird's outline, behind its soft edges

// screenAt finds nothing when the widget's centre lies outside every screen, hence the fallbacks;
// the fixed rectangle serves only when there is no screen at all.
QRect ScreenOf(const QWidget* widget) {
    QScreen* screen = QGuiApplication::screenAt(widget->geometry().center());
    if (!screen)
        screen = widget->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

TBirdWindow::TBirdWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("BirdWindow"));
    setFixedSize(FormWidth, FormHeight);

    Bird = new TBirdPicture(this);
    Bird->setObjectName(QStringLiteral("Bird"));
    Bird->setGeometry(0, 0, FormWidth, FormHeight);
    Bird->setCursor(Qt::PointingHandCursor);

    Eyes = new TEyes(this);
    Eyes->setObjectName(QStringLiteral("Eyes"));
    Eyes->SetBounds(16, 2, 25, 17);
    Eyes->setCursor(Qt::PointingHandCursor);
    Eyes->SetPupilColor(QColor(58, 110, 165));
    Eyes->SetEyeColor(Qt::white);
    Eyes->raise();

    Balloon = new TBalloonControl(this);
    Balloon->setObjectName(QStringLiteral("Balloon"));
    Balloon->Text = QStringList{tr("Hallo!")};
    Balloon->Duration = 0;
    Balloon->Position = blnArrowTopLeft;
    Balloon->BalloonType = blnInfo;

    // Only the bird is seen; everything around it lets the desktop through.
    setMask(BirdShape().translated(Bird->PictureOrigin()));

    SoundOn = true;
    SoundDeviceTest = [] { return HasSoundDevice(); };
    PlaySound = [](const QByteArray& wave) {
        // What the bird shows is on the screen before it speaks.
        PaintPending();
        return PlayWave(wave);
    };
    ShowNotice = [](const QString& text) { ShowInfoMessage(text); };
}

// The balloon control is a child that the QWidget destructor deletes later, so the balloon is
// hidden before that happens.
TBirdWindow::~TBirdWindow() { TBalloonControl::Hide(); }

void TBirdWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shownBefore_) {
        shownBefore_ = true;
        PlaceAtFirstShowing();
    }
    // The window must be on the screen before it can come to the front.
    QTimer::singleShot(0, this, &TBirdWindow::FormShow);
}

void TBirdWindow::PlaceAtFirstShowing() {
    QWidget* main = FindMainWindow();
    const QRect area = (main && main->isVisible()) ? main->frameGeometry() : ScreenOf(this);
    // Adding the area's own offset makes this work on a second screen too: 1920 x 1080 at (1920,
    // 0) puts the 55 x 85 window at (2852, 497).
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void TBirdWindow::FormShow() {
    if (!isVisible())
        return;
    ForceForegroundWindow(this);
    Wait(0);
}

void TBirdWindow::paintEvent(QPaintEvent*) {
    // Under the bird's soft edges lies its own outline colour, so no other colour shows.
    QPainter p(this);
    p.fillRect(rect(), EdgeColor);
}

void TBirdWindow::Wait(int ms) {
    // Widening before abs keeps even the smallest int in range; a negative ms counts by its size,
    // so -100 waits like 100.
    const qint64 span = std::abs(static_cast<qint64>(ms));
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QCoreApplication::processEvents();
        if (clock.elapsed() >= span)
            break;
        QThread::msleep(1);
    }
}

TBalloonPosition TBirdWindow::SpeakPosition(int left, int screenMiddle) {
    return screenMiddle > left ? blnArrowTopRight : blnArrowTopLeft;
}

QPoint TBirdWindow::SpeakAnchor(int left, int top, int pictureWidth, int screenMiddle) {
    // With a picture 57 wide and the middle at 960, left 100 gives the top-right arrow and x = 100
    // + 28 + 10 = 138; left 1200 gives the top-left arrow and 1200 + 28 - 10 = 1218.
    const int side = SpeakPosition(left, screenMiddle) == blnArrowTopRight ? 10 : -10;
    return QPoint(left + pictureWidth / 2 + side, top);
}

QString TBirdWindow::SpeakTitle(const QString& text) {
    return text.left(4) == QLatin1String("Tipp") ? tr("Info") : QString();
}

void TBirdWindow::Speak(const QString& text, bool withSound) {
    if (!testAttribute(Qt::WA_WState_Created) || !isVisible() || !isEnabled())
        return;
    if (TrimControl(text).isEmpty()) {
        Balloon->Hide();
        return;
    }
    Balloon->Hide();
    Balloon->Title = SpeakTitle(text);
    const QRect screen = ScreenOf(this);
    const int middle = screen.x() + screen.width() / 2;
    const QPoint anchor = SpeakAnchor(x(), y(), BirdWidth, middle);
    Balloon->Position = SpeakPosition(x(), middle);
    Balloon->PixelCoordinateX = anchor.x();
    Balloon->PixelCoordinateY = anchor.y();
    Balloon->Text = QStringList{text};
    Balloon->Show(false);
    Animate();
    if (withSound)
        PlayHello();
}

void TBirdWindow::Animate() {
    Wait(1);
    raise();
    // Each pass gives the animation about 100 ms of events. The second Restart cuts the first run
    // short, and the rest of the second run needs the event loop after the return.
    for (int i = 0; i < 2; ++i) {
        Bird->Restart();
        Wait(100);
    }
    Wait(0);
}

QByteArray TBirdWindow::HelloWave() {
    QFile file(QStringLiteral(":/mascot/HALLO.wav"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void TBirdWindow::PlayHello() {
    try {
        if (!SoundOn || !SoundDeviceTest || !SoundDeviceTest())
            return;
        const QByteArray wave = HelloWave();
        // An empty wave skips the call and counts as not played, so a resource that cannot be read
        // also ends in the notice.
        const bool played = !wave.isEmpty() && PlaySound && PlaySound(wave);
        if (!played && ShowNotice)
            ShowNotice(tr("Ressourcenfehler!"));
    } catch (...) {
        // The greeting is a nicety; start-up goes on without it.
    }
}

}  // namespace pegu
