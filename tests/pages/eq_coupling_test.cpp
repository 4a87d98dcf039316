#include "controls/colors.h"
#include "controls/dc_button.h"
#include "eqcurve/eq_line.h"
#include "eqstrip/lk_slide.h"
#include "pages/block_fixture.h"
#include "pages/eq_coupling.h"
#include "pages/eq_panel.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace korvanex;
using namespace korvanex::block_samples;

namespace {

struct Ready : LinkedPages {
    Ready() {
        setLinkUp(true);
        engine->DeviceReady = true;
        engine->PendingStep = 52;
    }
};

} // namespace

// Catches: a strip event not reaching the graph, the echo re-raising the strip's event (an
// endless round trip), and the echo missing (the strip would not show the graph's values).
TEST(EqCouplingEcho, StripEditReachesGraphAndTheEchoEnds) {
    LinkedPages f;
    PageSet& p = *f.pages;
    p.EQline5->setVal(1, 800.0f, 0.0f, 2.0f);
    QSignalSpy graphOut(p.EQline5, &EQline::PEQOUT);
    QSignalSpy stripDb(p.LkSlide5[1], &LkSlide::DBChanged);
    emit p.LkSlide5[1]->DBChanged(-4.0f);
    emit p.LkSlide5[1]->FChanged(1250.0f);
    emit p.LkSlide5[1]->QChanged(3.5f);
    EXPECT_EQ(graphOut.count(), 3);
    EXPECT_EQ(stripDb.count(), 1); // only the one raised here
    const Band g = p.EQline5->band(1);
    EXPECT_FLOAT_EQ(g.dB, -4.0f);
    EXPECT_FLOAT_EQ(g.F, 1250.0f);
    EXPECT_FLOAT_EQ(g.Q, 3.5f);
    EXPECT_FLOAT_EQ(p.LkSlide5[1]->F(), 1250.0f);
    EXPECT_EQ(p.LkSlide5[1]->freqBox()->text(), QStringLiteral("1250Hz"));
}

// Catches: a graph change (drag, setter) not written back into its own strip, or written into
// another equaliser's strip.
TEST(EqCouplingEcho, GraphChangesEchoIntoTheirOwnStrip) {
    LinkedPages f;
    PageSet& p = *f.pages;
    p.EQline2->setVal(7, 3100.0f, 5.5f, 4.2f);
    EXPECT_FLOAT_EQ(p.LkSlide2[7]->F(), 3100.0f);
    EXPECT_FLOAT_EQ(p.LkSlide2[7]->db(), 5.5f);
    EXPECT_FLOAT_EQ(p.LkSlide2[7]->Q(), 4.2f);
    EXPECT_NE(p.LkSlide7[7]->F(), 3100.0f);
    EXPECT_NE(p.LkSlide1[7]->F(), 3100.0f);
}

// Catches: a band request queued with the link down, refused while the unit is not ready (a
// recall or a download runs: it follows them), or queued with the wrong step, band or timer.
TEST(EqCouplingRequests, BandStepQueuedWhenLinked) {
    LinkedPages down;
    down.engine->DeviceReady = true;
    emit down.pages->LkSlide1[3]->DBChanged(2.0f);
    EXPECT_FLOAT_EQ(down.pages->EQline1->band(3).dB, 2.0f);
    EXPECT_EQ(down.storedSteps(), std::vector<int>{});
    EXPECT_FALSE(down.engine->Timer2().Enabled());

    Ready busy;
    busy.engine->DeviceReady = false;
    emit busy.pages->LkSlide1[3]->DBChanged(2.0f);
    EXPECT_EQ(busy.engine->PendingStep, 2);
    EXPECT_EQ(busy.engine->StepIndex, 3);
    EXPECT_TRUE(busy.engine->Timer2().Enabled());

    Ready main;
    main.pages->EQline4->setDB(2, 1.0f);
    EXPECT_EQ(main.engine->StepIndex, 2);
    EXPECT_EQ(main.engine->PendingStep, 25);
    EXPECT_TRUE(main.engine->Timer2().Enabled());

    Ready sub;
    sub.pages->EQline6->setDB(2, 1.0f);
    EXPECT_EQ(sub.engine->PendingStep, 34);
    EXPECT_TRUE(sub.engine->Timer3().Enabled());
}

// Catches: wrong band, reset or bypass steps in the table for any equaliser.
TEST(EqCouplingRequests, EachEqualiserQueuesItsOwnSteps) {
    const int band[7] = {2, 8, 15, 25, 29, 34, 54};
    const int reset[7] = {5, 12, 22, 27, 32, 37, 57};
    const int bypass[7] = {6, 13, 23, 28, 33, 38, 58};
    for (int n = 1; n <= 7; ++n) {
        Ready f;
        f.pages->eq(n).graph->setDB(0, 1.0f);
        f.coupling->resetClick(n);
        f.coupling->bypassClick(n);
        EXPECT_EQ(f.storedSteps(), std::vector<int>({band[n - 1], reset[n - 1], bypass[n - 1]}))
            << "EQ" << n;
    }
}

// Catches: the band of an earlier edit overwritten by a later one of another band (two bands
// moved before a tick: the first never sent), or one band edited twice sent twice.
TEST(EqCouplingRequests, EachBandIsOneRequest) {
    Ready f;
    emit f.pages->LkSlide1[2]->DBChanged(1.0f);
    emit f.pages->LkSlide1[7]->DBChanged(-1.0f);
    emit f.pages->LkSlide1[2]->DBChanged(2.0f);
    std::vector<int> bands;
    for (const link::LinkStore& r : f.engine->pendingRequests()) {
        EXPECT_EQ(r.step, 2);
        bands.push_back(r.StepIndex.value_or(-1));
    }
    EXPECT_EQ(bands, std::vector<int>({2, 7}));
}

// Catches: a band event from a graph with more bands than strips indexing past the strips.
TEST(EqCouplingRequests, BandWithoutStripIsIgnored) {
    Ready f;
    f.engine->StepIndex = 4;
    emit f.pages->EQline3->PEQOUT(5, 1000.0f, 1.0f, 0.0f, 0);
    emit f.pages->EQline3->PEQOUT(-1, 1000.0f, 1.0f, 0.0f, 0);
    EXPECT_EQ(f.engine->StepIndex, 4);
    EXPECT_EQ(f.engine->PendingStep, 52);
}

// Catches: a reset that changes frequencies or Q, misses a band, queues a band step per band
// (the unit would get them ahead of the reset), or touches DeviceReady (setting it would lift
// a running recall's hold).
TEST(EqCouplingReset, ZeroesGainsAndQueuesOnlyTheReset) {
    LinkedPages f;
    PageSet& p = *f.pages;
    for (int i = 0; i < 10; ++i) {
        p.EQline7->setVal(i, 100.0f + 100.0f * float(i), float(i) - 4.0f, 0.5f + float(i));
    }
    f.setLinkUp(true);
    f.engine->DeviceReady = false; // a recall runs
    std::vector<int> pendingAtEcho;
    QObject::connect(p.EQline7, &EQline::PEQOUT, p.EQline7,
                     [&] { pendingAtEcho.push_back(f.engine->requestsPending()); });
    QTest::mouseClick(p.dcButton1, Qt::LeftButton);
    EXPECT_EQ(pendingAtEcho, std::vector<int>(10, 0));
    for (int i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(p.LkSlide7[std::size_t(i)]->db(), 0.0f) << i;
        EXPECT_FLOAT_EQ(p.EQline7->band(i).dB, 0.0f) << i;
        EXPECT_FLOAT_EQ(p.EQline7->band(i).F, 100.0f + 100.0f * float(i)) << i;
        EXPECT_FLOAT_EQ(p.LkSlide7[std::size_t(i)]->Q(), 0.5f + float(i)) << i;
    }
    EXPECT_EQ(f.storedSteps(), std::vector<int>({57}));
    EXPECT_TRUE(f.engine->Timer2().Enabled());
    EXPECT_FALSE(f.engine->DeviceReady);
    // The guard ends with the reset: the user's next band edit is queued.
    emit p.LkSlide7[4]->DBChanged(1.0f);
    EXPECT_EQ(f.storedSteps(), std::vector<int>({57, 54}));

    LinkedPages down;
    down.engine->PendingStep = 52;
    QTest::mouseClick(down.pages->dcButton16, Qt::LeftButton);
    EXPECT_FLOAT_EQ(down.pages->LkSlide1[0]->db(), 0.0f);
    EXPECT_EQ(down.engine->PendingStep, 52);
    EXPECT_FALSE(down.engine->Timer2().Enabled());
}

// Catches: bypass not toggling, the wrong StepValue (also for a second click while the first
// waits: one request with the last state), strips changed or band steps queued by the bypass
// echo, DeviceReady touched, and the button's caption or colour touched.
TEST(EqCouplingBypass, TogglesQueuesValueAndLeavesStripsAndButton) {
    LinkedPages f;
    PageSet& p = *f.pages;
    p.EQline3->setVal(1, 2000.0f, 6.0f, 2.0f);
    f.setLinkUp(true);
    f.engine->DeviceReady = false; // a recall runs
    const QString caption = p.dcButton22->Caption();
    const auto colour = p.dcButton22->BackColor();
    std::vector<int> pendingAtEcho;
    QObject::connect(p.EQline3, &EQline::PEQOUT, p.EQline3,
                     [&] { pendingAtEcho.push_back(f.engine->requestsPending()); });
    QTest::mouseClick(p.dcButton22, Qt::LeftButton);
    EXPECT_EQ(pendingAtEcho, std::vector<int>(3, 0));
    EXPECT_TRUE(p.EQline3->EQ_BYPASS());
    EXPECT_EQ(f.storedSteps(), std::vector<int>({23}));
    EXPECT_EQ(f.engine->StepValue, 255);
    EXPECT_FALSE(f.engine->DeviceReady);
    QTest::mouseClick(p.dcButton22, Qt::LeftButton);
    EXPECT_FALSE(p.EQline3->EQ_BYPASS());
    EXPECT_EQ(f.storedSteps(), std::vector<int>({23}));
    EXPECT_EQ(f.engine->StepValue, 0);
    EXPECT_FLOAT_EQ(p.LkSlide3[1]->db(), 6.0f);
    EXPECT_FLOAT_EQ(p.LkSlide3[1]->F(), 2000.0f);
    EXPECT_EQ(p.dcButton22->Caption(), caption);
    EXPECT_EQ(p.dcButton22->BackColor(), colour);
    EXPECT_EQ(colour, kColorOff);

    // Link down: the value is not stored either; it would replace a connection's pending
    // link command (mended: the value goes only with the request).
    LinkedPages down;
    down.engine->PendingStep = 52;
    down.engine->StepValue = 0x7F;
    QTest::mouseClick(down.pages->dcButton22, Qt::LeftButton);
    EXPECT_TRUE(down.pages->EQline3->EQ_BYPASS());
    EXPECT_EQ(down.engine->PendingStep, 52);
    EXPECT_EQ(down.engine->StepValue, 0x7F);
}
