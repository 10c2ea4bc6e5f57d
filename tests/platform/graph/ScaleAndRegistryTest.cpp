// Axis scales with round ticks, and the registry of graph windows with its weak entries.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/graph/core/AxisScale.h"
#include "platform/graph/core/ReferenceManager.h"

namespace orv::graph {
namespace {

// Checks the range, step, ticks and labels that MakeAxisScale gives for ordinary and extreme
// bounds, then drives CReferenceManager with windows that change it while it releases them. A
// FakeWindow enters itself when constructed; its Release counts, takes the window out again and
// runs an optional callback. The windows live on the stack and Release deletes nothing, so the
// counters can still be read afterwards.
TEST(AxisScale, TicksAreRoundAndCoverTheData) {
    struct Case {
        double lo, hi;
        bool zero;
        double min, max, step;
    };
    // The bounds move outward to multiples of the step: 2.59..4.71 with step 0.5 becomes 2.5..5.
    // With zero set, the range is stretched to include 0, at the top when all the data are
    // negative.
    const Case cases[] = {
        {0.93, 1.06, false, 0.92, 1.06, 0.02},
        {2.59, 4.71, false, 2.5, 5.0, 0.5},
        {-42.5, 100, true, -60, 100, 20},
        {3, 7, true, 0, 7, 1},        // bars start at zero
        {-7, -3, true, -7, 0, 1},
        {1.0, 1.0, false, 0.94, 1.06, 0.02},  // a flat curve is widened
        {0, 0, true, 0, 1, 0.2},
        {5, 5, true, 0, 5, 1},
    };
    for (const Case& c : cases) {
        const AxisScale a = MakeAxisScale(c.lo, c.hi, 6, c.zero);
        EXPECT_NEAR(a.min, c.min, 1e-12) << c.lo << ".." << c.hi;
        EXPECT_NEAR(a.max, c.max, 1e-12) << c.lo << ".." << c.hi;
        EXPECT_NEAR(a.step, c.step, 1e-12) << c.lo << ".." << c.hi;
        ASSERT_GE(a.ticks.size(), 2u);
        EXPECT_NEAR(a.ticks.front(), a.min, 1e-12);
        EXPECT_NEAR(a.ticks.back(), a.max, 1e-12);
        // These two comparisons allow no tolerance: rounding in the scale must not leave a data
        // point outside the axis.
        EXPECT_LE(a.min, std::min(c.lo, c.zero ? 0.0 : c.lo));
        EXPECT_GE(a.max, c.hi);
    }
}

TEST(AxisScale, LabelsAreShortAndNeverNegativeZero) {
    // The middle tick is the risky one, since a rounding remainder just below zero would print as
    // "-0.0".
    const AxisScale a = MakeAxisScale(-0.3, 0.3, 6, false);
    std::vector<std::string> labels;
    for (double t : a.ticks) labels.push_back(a.Label(t));
    EXPECT_EQ(labels, (std::vector<std::string>{"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3"}));
    EXPECT_EQ(MakeAxisScale(0, 2000, 5, false).Label(1500), "1500");
    EXPECT_EQ(MakeAxisScale(0, 3e-6, 3, false).Label(1e-6), "1e-06");
}

TEST(AxisScale, BadBoundsGiveAUsableScale) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (auto [lo, hi] : {std::pair{nan, 1.0}, std::pair{0.0, inf}, std::pair{-inf, inf}}) {
        const AxisScale a = MakeAxisScale(lo, hi, 5, false);
        EXPECT_TRUE(std::isfinite(a.min) && std::isfinite(a.max));
        EXPECT_LT(a.min, a.max);
    }
    const AxisScale huge = MakeAxisScale(-1e300, 1e300, 5, false);
    EXPECT_LT(huge.min, huge.max);
    EXPECT_LE(huge.ticks.size(), 1001u);
    // The bounds are only about five representable doubles apart, so a small step added to 1.0
    // could be lost in rounding.
    const AxisScale tiny = MakeAxisScale(1.0, 1.0 + 1e-15, 5, false);
    EXPECT_LT(tiny.min, tiny.max);
}

// A window that counts its releases and may act on the registry while it goes.
class FakeWindow : public IGraphObject {
public:
    explicit FakeWindow(CReferenceManager& m) : manager(m) { manager.Register(this); }
    void Release() override {
        // The window leaves the registry before the callback runs, so the callback already sees it
        // gone.
        ++releases;
        manager.Unregister(this);
        if (onRelease) onRelease();
    }
    CReferenceManager& manager;
    int releases = 0;
    std::function<void()> onRelease;
};

TEST(ReferenceManager, ClosedWindowsBecomeNullAndTheRestAreReleasedOnce) {
    std::vector<FakeWindow*> windows;
    {
        CReferenceManager m;
        FakeWindow a(m), b(m), c(m);
        windows = {&a, &b, &c};
        m.Unregister(&b);  // closed by the user
        // Unregister empties the entry in place: three entries remain, two of them live, and the
        // window after it keeps its index.
        EXPECT_EQ(m.EntryCount(), 3u);
        EXPECT_EQ(m.Entry(1), nullptr);
        EXPECT_EQ(m.LiveCount(), 2u);
        // a window that closes another while it goes
        a.onRelease = [&] { m.Unregister(&c); };
        // a is released first and its callback takes c out, so c's turn must find an empty entry.
        // Walking a copy of the list made beforehand would still release c.
        m.ReleaseAll();
        EXPECT_EQ(a.releases, 1);
        EXPECT_EQ(b.releases, 0);
        EXPECT_EQ(c.releases, 0);
        EXPECT_EQ(m.LiveCount(), 0u);
        m.ReleaseAll();  // nothing twice
        EXPECT_EQ(a.releases, 1);
    }
}

TEST(ReferenceManager, DestructorReleasesWindowsStillOpen) {
    CReferenceManager* m = new CReferenceManager;
    FakeWindow a(*m), b(*m);
    // The constructor has already entered a; a second entry would make the count 3.
    m->Register(&a);  // entered once only
    EXPECT_EQ(m->EntryCount(), 2u);
    // Both windows call Unregister on the manager while its destructor runs, so its list must
    // still be usable then. Afterwards only the counters are read, as the windows' reference is no
    // longer valid.
    delete m;
    EXPECT_EQ(a.releases, 1);
    EXPECT_EQ(b.releases, 1);
}

TEST(ReferenceManager, EntriesOfClosedWindowsDoNotPileUp) {
    CReferenceManager m;
    for (int i = 0; i < 500; ++i) {
        FakeWindow w(m);
        m.Unregister(&w);
    }
    // Emptied entries stay in place at first, so without some clearing out the count would reach
    // 500.
    EXPECT_LE(m.EntryCount(), 101u);
    EXPECT_EQ(m.LiveCount(), 0u);
}

}  // namespace
}  // namespace orv::graph
