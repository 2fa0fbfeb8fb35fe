// SPDX-License-Identifier: GPL-3.0-or-later
// TForm_Vogel: the greeting bird that stands on the desktop, looks at the pointer and speaks.
#include "uForm_Vogel.h"

#include "DialogSupport.h"
#include "Form_MessageClass.h"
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

// Runs a bird-shaped desktop window whose picture, eyes and balloon are child controls. Showing it
// centres it the first time and queues the step that brings it to the front. Speak fills and shows
// the balloon before the beak moves, and the sound comes last. Pauses are made by Wait, which
// keeps processing events, so the window stays responsive but its state may change during a call.
const QColor EdgeColor(20, 28, 40);  // the bird's outline, behind its soft edges

QRect ScreenOf(const QWidget* widget) {
    QScreen* screen = QGuiApplication::screenAt(widget->geometry().center());
    if (!screen)
        screen = widget->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

TForm_Vogel::TForm_Vogel(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Form_Vogel"));
    setFixedSize(FormWidth, FormHeight);

    Vogel = new TBirdPicture(this);
    Vogel->setObjectName(QStringLiteral("Vogel"));
    Vogel->setGeometry(0, 0, FormWidth, FormHeight);
    Vogel->setCursor(Qt::PointingHandCursor);

    Augen = new TAugen(this);
    Augen->setObjectName(QStringLiteral("Augen"));
    // The height of 17 is below the width of 25, so SetBounds leaves it uncut.
    Augen->SetBounds(16, 2, 25, 17);
    Augen->setCursor(Qt::PointingHandCursor);
    Augen->SetPupilColor(QColor(58, 110, 165));
    Augen->SetEyeColor(Qt::white);
    Augen->raise();

    bh_1 = new TBalloonControl(this);
    bh_1->setObjectName(QStringLiteral("bh_1"));
    bh_1->Text = QStringList{tr("Hallo!")};
    bh_1->Duration = 0;
    bh_1->Position = blnArrowTopLeft;
    bh_1->BalloonType = blnInfo;

    // Only the bird is seen; everything around it lets the desktop through.
    setMask(BirdShape().translated(Vogel->PictureOrigin()));

    SoundOn = true;
    // These three hooks must be set before PlayHello can do anything; a caller may replace them
    // after construction.
    SoundDeviceTest = [] { return HasSoundDevice(); };
    PlaySound = [](const QByteArray& wave) {
        // What the bird shows is on the screen before it speaks.
        PaintPending();
        return PlayWave(wave);
    };
    ShowNotice = [](const QString& text) { ShowInfoMessage(text); };
}

TForm_Vogel::~TForm_Vogel() { TBalloonControl::Hide(); }

void TForm_Vogel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shownBefore_) {
        // Set once and never cleared, so a window that was moved, hidden and shown again keeps its
        // place.
        shownBefore_ = true;
        PlaceAtFirstShowing();
    }
    // The window must be on the screen before it can come to the front.
    QTimer::singleShot(0, this, &TForm_Vogel::FormShow);
}

void TForm_Vogel::PlaceAtFirstShowing() {
    QWidget* main = FindMainWindow();
    const QRect area = (main && main->isVisible()) ? main->frameGeometry() : ScreenOf(this);
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void TForm_Vogel::FormShow() {
    // The call was queued by showEvent, and the window may have been hidden again since.
    if (!isVisible())
        return;
    ForceForegroundWindow(this);
    Wait(0);
}

void TForm_Vogel::paintEvent(QPaintEvent*) {
    // Under the bird's soft edges lies its own outline colour, so no other colour shows.
    QPainter p(this);
    p.fillRect(rect(), EdgeColor);
}

void TForm_Vogel::Wait(int ms) {
    const qint64 span = std::abs(static_cast<qint64>(ms));
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QCoreApplication::processEvents();
        // Checked after the events are processed, so even Wait(0) handles them once; the 1 ms
        // sleep below keeps the loop from using a whole processor core.
        if (clock.elapsed() >= span)
            break;
        QThread::msleep(1);
    }
}

TBalloonPosition TForm_Vogel::SpeakPosition(int left, int screenMiddle) {
    // Compares the window's left edge, not its centre, with the screen's middle; a window exactly
    // at the middle gets the top-left arrow.
    return screenMiddle > left ? blnArrowTopRight : blnArrowTopLeft;
}

QPoint TForm_Vogel::SpeakAnchor(int left, int top, int pictureWidth, int screenMiddle) {
    const int side = SpeakPosition(left, screenMiddle) == blnArrowTopRight ? 10 : -10;
    return QPoint(left + pictureWidth / 2 + side, top);
}

QString TForm_Vogel::SpeakTitle(const QString& text) {
    // Only the first four characters count, and case matters: "Tipp: ..." gets the title, "tipp"
    // does not. The empty result also clears the title of an earlier text.
    return text.left(4) == QLatin1String("Tipp") ? tr("Info") : QString();
}

void TForm_Vogel::Speak(const QString& text, bool withSound) {
    // The checks come before the balloon is touched, so a call while the window is hidden or
    // disabled leaves the balloon as it was.
    if (!testAttribute(Qt::WA_WState_Created) || !isVisible() || !isEnabled())
        return;
    if (TrimControl(text).isEmpty()) {
        bh_1->Hide();
        return;
    }
    bh_1->Hide();
    bh_1->Title = SpeakTitle(text);
    const QRect screen = ScreenOf(this);
    // The screen's offset matters with several screens: one 1920 wide starting at x = 1920 has its
    // middle at 2880. Arrow side and anchor use this same value and so agree.
    const int middle = screen.x() + screen.width() / 2;
    const QPoint anchor = SpeakAnchor(x(), y(), BirdWidth, middle);
    bh_1->Position = SpeakPosition(x(), middle);
    bh_1->PixelCoordinateX = anchor.x();
    bh_1->PixelCoordinateY = anchor.y();
    bh_1->Text = QStringList{text};
    bh_1->Show(false);
    Animate();
    if (withSound)
        PlayHello();
}

void TForm_Vogel::Animate() {
    Wait(1);
    raise();
    for (int i = 0; i < 2; ++i) {
        // Without the Wait after it, the next Restart would follow at once and no frame of this
        // run would be seen.
        Vogel->Restart();
        Wait(100);
    }
    Wait(0);
}

QByteArray TForm_Vogel::HelloWave() {
    QFile file(QStringLiteral(":/mascot/HALLO.wav"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void TForm_Vogel::PlayHello() {
    try {
        // Sound switched off, no test set or no device ends the call silently; only a failure
        // after this point shows the notice.
        if (!SoundOn || !SoundDeviceTest || !SoundDeviceTest())
            return;
        const QByteArray wave = HelloWave();
        // PlaySound is tested before use because calling an empty std::function throws.
        const bool played = !wave.isEmpty() && PlaySound && PlaySound(wave);
        if (!played && ShowNotice)
            ShowNotice(tr("Ressourcenfehler!"));
    } catch (...) {
        // The greeting is a nicety; start-up goes on without it.
    }
}

}  // namespace pegu
