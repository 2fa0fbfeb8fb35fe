// SPDX-License-Identifier: GPL-3.0-or-later
// The eyes: where the pupils go for a pointer, the control's size rules, and its ticking.
#include "Eyes.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace pegu;

namespace {

// One pointer place and the pupils expected for it. The pointer, origin and results are in screen
// coordinates; size is that of the whole control.
struct PupilCase {
    const char* what;
    QPoint pointer;
    QPoint origin;
    QSize size;
    QPoint left;
    QPoint right;
};

// Bird's eyes (25 x 17, margin 2): centres x 6 and 19, y 8.5, rx 3.5, ry 6.5.
const PupilCase PupilCases[] = {
    {"far upper left: both on their ellipses towards it", {0, 0}, {100, 200}, {25, 17},
     {103, 203}, {116, 204}},
    {"inside the left eye's ellipse: under the pointer", {107, 210}, {100, 200}, {25, 17},
     {107, 210}, {115, 208}},
    {"straight below the left centre: ry down", {106, 400}, {100, 200}, {25, 17},
     {106, 215}, {118, 214}},
    {"level with the centres (even height): rx to the right", {300, 208}, {100, 200}, {25, 16},
     {109, 208}, {122, 208}},
    {"on the left centre: stays there", {106, 208}, {100, 200}, {25, 16}, {106, 208},
     {115, 208}},
    {"negative screen coordinates truncate toward zero", {-500, -300}, {-100, -100}, {25, 17},
     {-97, -93}, {-84, -93}},
};

TEST(Eyes, PupilPositionFollowsThePointerInsideItsEllipse) {
    for (const PupilCase& c : PupilCases) {
        SCOPED_TRACE(c.what);
        // A pointer outside the ellipse puts the pupil where the line from the eye's centre to the
        // pointer crosses it, cut to whole pixels. For the negative case the left centre is (-94,
        // -91.5) and the crossing about (-97.4, -93.2), giving (-97, -93); rounding down would
        // give (-98, -94). The last argument picks the eye, 0 for the left.
        EXPECT_EQ(PupilPosition(c.pointer, c.origin, c.size.width(), c.size.height(), 2, 0), c.left);
        EXPECT_EQ(PupilPosition(c.pointer, c.origin, c.size.width(), c.size.height(), 2, 1), c.right);
    }
}

// Eyes whose pointer the test moves.
class TestAugen : public TEyes {
public:
    using TEyes::TEyes;
    QPoint pointer{0, 0};

protected:
    // Takes the place of the real mouse, so the results do not depend on where it happens to be.
    QPoint ReadPointer() const override { return pointer; }
};

TEST(Eyes, NeverTallerThanWideAndPupilSizeFollowsTheSize) {
    TEyes eyes;
    eyes.show();
    // The limit on the height must hold both for a resize while shown and for SetBounds while
    // hidden.
    eyes.resize(30, 50);
    EXPECT_EQ(eyes.size(), QSize(30, 30));
    eyes.hide();
    eyes.SetBounds(5, 6, 40, 90);
    EXPECT_EQ(eyes.geometry(), QRect(5, 6, 40, 40));

    eyes.SetBounds(16, 2, 25, 17);
    EXPECT_EQ(eyes.PupilRadius(), 2);
    EXPECT_EQ(eyes.PupilMargin(), 2);
    EXPECT_EQ(eyes.LeftEyeRight(), 11);
    EXPECT_EQ(eyes.RightEyeLeft(), 13);
    // These centres are the ones the pupil cases above are worked out with.
    EXPECT_EQ(eyes.EyeCenterX(0), 6);
    EXPECT_EQ(eyes.EyeCenterX(1), 19);

    eyes.SetBounds(0, 0, 100, 100);
    EXPECT_EQ(eyes.PupilRadius(), 10);
    EXPECT_EQ(eyes.PupilMargin(), 11);
    eyes.SetBounds(0, 0, 10, 10);
    EXPECT_EQ(eyes.PupilRadius(), 1);
    EXPECT_EQ(eyes.PupilMargin(), 1);
}

TEST(Eyes, DefaultsAndProperties) {
    TEyes eyes;
    EXPECT_TRUE(eyes.Active());
    EXPECT_EQ(eyes.EyeColor(), QColor(Qt::white));
    EXPECT_EQ(eyes.PupilColor(), QColor(Qt::black));
    EXPECT_EQ(eyes.size(), QSize(100, 100));
    // setProperty returns true only for a property declared to Qt's meta-object system, so this
    // also covers the declaration.
    EXPECT_TRUE(eyes.setProperty("PupilColor", QColor(58, 110, 165)));
    EXPECT_EQ(eyes.PupilColor(), QColor(58, 110, 165));
}

TEST(Eyes, TickDrawsOnlyWhenThePointerMovedAndStopsWhenInactive) {
    TestAugen eyes;
    eyes.SetBounds(100, 200, 25, 17);
    const QPoint origin = eyes.mapToGlobal(QPoint(0, 0));
    // An x of -1 marks that no pupil has been drawn yet.
    EXPECT_EQ(eyes.DrawnPupil(0).x(), -1);

    eyes.pointer = origin + QPoint(7, 10);
    // Called directly, before any events run, so the timer cannot have done the work.
    eyes.Tick();
    EXPECT_EQ(eyes.DrawnPointer(), eyes.pointer);
    EXPECT_EQ(eyes.DrawnPupil(0), eyes.pointer);
    EXPECT_EQ(eyes.DrawnPupil(1), PupilPosition(eyes.pointer, origin, 25, 17, 2, 1));

    // The timer does the same by itself while active.
    eyes.pointer = origin + QPoint(-300, -300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return eyes.DrawnPointer() == eyes.pointer; }, 10000));
    EXPECT_EQ(eyes.DrawnPupil(0), PupilPosition(eyes.pointer, origin, 25, 17, 2, 0));

    // Inactive: the pupils stay where they are, however the pointer moves.
    eyes.SetActive(false);
    const QPoint before = eyes.DrawnPupil(0);
    eyes.pointer = origin + QPoint(300, 300);
    // Three intervals are time enough for a timer still running to move the pupils.
    QTest::qWait(3 * TCustomEyes::TickInterval);
    EXPECT_EQ(eyes.DrawnPupil(0), before);

    // The pointer has not moved since, so the first ticks after switching on must catch up with
    // it.
    eyes.SetActive(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return eyes.DrawnPointer() == eyes.pointer; }, 10000));
    EXPECT_EQ(eyes.DrawnPupil(0), PupilPosition(eyes.pointer, origin, 25, 17, 2, 0));
}

TEST(Eyes, PaintsWhitesAndPupils) {
    TestAugen eyes;
    eyes.SetBounds(0, 0, 25, 17);
    eyes.SetPupilColor(QColor(58, 110, 165));
    eyes.show();
    const QPoint origin = eyes.mapToGlobal(QPoint(0, 0));
    eyes.pointer = origin + QPoint(6, 8);  // on the left eye's middle
    eyes.Tick();
    const QImage image = eyes.grab().toImage();
    EXPECT_EQ(image.pixelColor(6, 8), QColor(58, 110, 165));
    // Five pixels below the middle is beyond the pupil's radius of 2 but still inside the eye.
    EXPECT_EQ(image.pixelColor(6, 13), QColor(Qt::white));
    const QPoint right = eyes.DrawnPupil(1) - origin;
    EXPECT_EQ(image.pixelColor(right), QColor(58, 110, 165));
    // The right pupil looks left towards the pointer, so the right side of that eye stays white.
    EXPECT_EQ(image.pixelColor(22, 8), QColor(Qt::white));
}

}  // namespace
