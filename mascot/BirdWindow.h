// SPDX-License-Identifier: GPL-3.0-or-later
// TBirdWindow: the greeting bird that stands on the desktop, looks at the pointer and speaks.
#pragma once

#include "Eyes.h"
#include "Balloon.h"
#include "BirdPicture.h"

#include <QByteArray>
#include <QWidget>
#include <functional>

namespace pegu {

class TBirdWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int FormWidth = 55;
    static constexpr int FormHeight = 85;

    explicit TBirdWindow(QWidget* parent = nullptr);
    ~TBirdWindow() override;

    TBirdPicture* Bird;
    TEyes* Eyes;
    TBalloonControl* Balloon;
    bool SoundOn = true;

    // Shows text in the bird's balloon and moves its beak; with sound it also says "Hallo".
    // A text of blanks only closes the balloon. Does nothing while hidden or disabled.
    void Speak(const QString& text, bool withSound);
    void Animate();
    void PlayHello();
    // Processes pending events until ms have passed; at least once.
    static void Wait(int ms);

    // The balloon's side and arrow point for a bird window at (left, top), a picture of
    // pictureWidth, on a screen whose horizontal middle is at screenMiddle.
    static TBalloonPosition SpeakPosition(int left, int screenMiddle);
    static QPoint SpeakAnchor(int left, int top, int pictureWidth, int screenMiddle);
    // Title of the balloon for a text: "Info" for hints ("Tipp..."), otherwise none.
    static QString SpeakTitle(const QString& text);

    // The greeting sound "HALLO" (WAVE image, 11025 Hz mono 16-bit).
    static QByteArray HelloWave();

    // What PlayHello uses; tests replace them.
    std::function<bool()> SoundDeviceTest;
    std::function<bool(const QByteArray&)> PlaySound;
    std::function<void(const QString&)> ShowNotice;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormShow();
    void PlaceAtFirstShowing();

    bool shownBefore_ = false;
};

}  // namespace pegu
