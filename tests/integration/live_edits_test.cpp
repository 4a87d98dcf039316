// Edits made on the window reach the simulated unit at line rate as their exact frames: band
// edits, drags, "EQ复位" and "EQ-BYPASS" of every equaliser, and the whole set a parameter
// file load sends. Afterwards the unit holds what the pages show.
#include "link_rig.h"

#include "app/form1.h"
#include "controls/combo_box.h"
#include "controls/ct_slide.h"
#include "controls/dc_button.h"
#include "controls/option_group.h"
#include "core/file_dialog.h"
#include "core/messages.h"
#include "eqcurve/eq_line.h"
#include "eqstrip/lk_slide.h"
#include "link/fake_clock.h"
#include "link/full_state_frame.h"
#include "link/memory_line.h"
#include "pages/eq_panel.h"
#include "pages/page_set.h"
#include "pages/page_values_reader.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <random>

using namespace korvanex;
using namespace korvanex::testing;

namespace {

// Far beyond the 70 ms window in which a repeated request's answers are expected.
constexpr int kUserPauseMs = 250;

struct LiveRig {
    LiveRig() {
        unit.setLine({sim::PtyUnit::kLineRateUsPerByte, 2});
        Form1::Options options;
        options.finder = [this] { return unit.portPath(); };
        options.prompter = &prompter;
        options.fileDialog = &dialog;
        options.quit = [](int) {};
        window = std::make_unique<Form1>(std::move(options));
        window->show();
    }
    bool connect() {
        QTest::mouseClick(window->mnulianji(), Qt::LeftButton);
        return waitUntil([&] { return window->Label6()->text() == text(msg::kStatusConnected); });
    }
    int received(std::uint8_t group, std::uint8_t item) const {
        int n = 0;
        for (const auto& r : unit.peer().requests()) {
            n += r.kind == sim::RequestKind::Parameter && r.group == group && r.item == item;
        }
        return n;
    }
    // Runs a user's action and waits until the unit has had the request (group, item) and
    // the sender that wrote it has been stopped by its acknowledgement; then pauses as a user
    // does between actions. On a starved machine a request can go out twice and its second
    // answer come late: in the pause it meets the request it answers, not the next one.
    bool acknowledged(const std::function<void()>& action, std::uint8_t group, std::uint8_t item) {
        const int before = received(group, item);
        action();
        const link::LinkEngine& engine = window->engine();
        const bool done = waitUntil(
            [&] {
                return received(group, item) > before && !engine.Timer2().Enabled() &&
                       !engine.Timer3().Enabled();
            },
            3000);
        waitUntil([] { return false; }, kUserPauseMs);
        return done;
    }
    int boxes(const char* utf8) const {
        int n = 0;
        for (const auto& box : prompter.boxes) {
            n += box.text == text(utf8);
        }
        return n;
    }
    // Bytes 8 to 219 of the whole set as the pages would send it now.
    QByteArray pagesWholeSet() const {
        return link::fullStateFrame(readPageValues(window->pageSet())).mid(8);
    }

    sim::PtyUnit unit;
    RecordingPrompter prompter;
    ScriptedFileDialog dialog;
    std::unique_ptr<Form1> window;
};

// The reset and bypass items of each group; every band request is item 01.
constexpr std::array<std::uint8_t, 7> kResetItems = {0x04, 0x05, 0x18, 0x03, 0x05, 0x07, 0x04};

void typeInto(QLineEdit* box, const QString& typed) {
    box->clear();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
}

QString e1Path() {
    return QStringLiteral(KORVANEX_PRESET_DATA_DIR "/e1.ktv");
}

} // namespace

// Catches: a band, reset or bypass request of any equaliser that is not built, built wrong
// (refused by the unit, implausible, or answered by a code that ends in "通信发生异常!"), or
// built from other values than the strips show; and a drag that does not reach the unit.
TEST(LiveEditsOverPty, EveryEqualiserEditDragResetAndBypass) {
    LiveRig rig;
    ASSERT_TRUE(rig.connect());
    ASSERT_EQ(rig.unit.peer().model().wholeSetBytes(), rig.pagesWholeSet())
        << "the pages show the unit's blocks";
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const EqSection& section = eqSection(n);
        const std::uint8_t group = kEqualiserGroups[std::size_t(n - 1)];
        const std::uint8_t resetItem = kResetItems[std::size_t(n - 1)];
        rig.window->Image1_Click(section.page);
        EqPanel& panel = rig.window->pageSet().eq(n);

        EXPECT_TRUE(rig.acknowledged([&] { QTest::mouseClick(panel.reset, Qt::LeftButton); }, group,
                                     resetItem));
        EXPECT_TRUE(rig.acknowledged(
            [&] { typeInto(panel.strips[0]->gainBox(), QStringLiteral("-11.8")); }, group, 1));
        EXPECT_TRUE(rig.acknowledged(
            [&] { typeInto(panel.strips[0]->qBox(), QStringLiteral("4.2")); }, group, 1));
        EQline* graph = panel.graph;
        ASSERT_TRUE(graph->markerVisible(1));
        const QPoint at = graph->markerRect(1).center().toPoint();
        const float draggedFrom = panel.strips[1]->F();
        EXPECT_TRUE(rig.acknowledged(
            [&] {
                QTest::mousePress(graph, Qt::LeftButton, {}, at);
                QTest::mouseMove(graph, at + QPoint(40, -30));
                QTest::mouseRelease(graph, Qt::LeftButton, {}, at + QPoint(40, -30));
            },
            group, 1));
        EXPECT_NE(panel.strips[1]->F(), draggedFrom) << "the drag moved the band";
        EXPECT_TRUE(rig.acknowledged([&] { QTest::mouseClick(panel.bypass, Qt::LeftButton); },
                                     group, resetItem + 1));
        EXPECT_TRUE(rig.unit.peer().model().bypassed(group));
    }
    EXPECT_EQ(rig.boxes(msg::kCommError), 0);
    EXPECT_EQ(rig.boxes(msg::kNoReply), 0);
    EXPECT_EQ(rig.unit.peer().badFrames(), 0);
    EXPECT_TRUE(rig.unit.peer().model().implausibleValues().empty());
    EXPECT_EQ(rig.unit.peer().model().wholeSetBytes(), rig.pagesWholeSet());
}

// Catches: a loaded file's whole set that goes out more than once (a copy behind the first,
// cut or answered late: "通信发生异常!"), from other values than the file's, or that the unit
// refuses.
TEST(LiveEditsOverPty, LoadedFileGoesOutOnceAsTheWholeSet) {
    LiveRig rig;
    ASSERT_TRUE(QFileInfo::exists(e1Path()));
    ASSERT_TRUE(rig.connect());
    rig.dialog.answers = {e1Path()};
    QTest::mouseClick(rig.window->pageSet().dcButton14, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return rig.boxes(msg::kImportDone) == 1; }, 3000));
    QTest::qWait(200); // room for a late copy (it would be whole at the unit 55 ms after the box)
    EXPECT_EQ(rig.boxes(msg::kImportDone), 1);
    EXPECT_EQ(rig.boxes(msg::kCommError), 0);
    EXPECT_TRUE(rig.window->engine().DeviceReady);

    std::vector<QByteArray> sets;
    for (const auto& r : rig.unit.peer().requests()) {
        if (r.kind == sim::RequestKind::WholeSet) {
            sets.push_back(r.frame);
        }
    }
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(QCryptographicHash::hash(sets[0], QCryptographicHash::Sha256).toHex(),
              "fa9b263d971a11ac52e3bc7f7827e652ea18430455b7ac6f5321fa0082cefbcd");
    EXPECT_EQ(sets[0].mid(170, 6).toHex(' '), "00 37 00 00 03 3e");
    EXPECT_EQ(rig.unit.peer().model().wholeSetBytes(), sets[0].mid(8));
    EXPECT_EQ(rig.unit.peer().badFrames(), 0);
    EXPECT_TRUE(rig.unit.peer().model().implausibleValues().empty());
}

// Catches a window that does not hand the link the clock of the timers it was given: the
// whole set would go out again on the tick that finds it still on the wire.
TEST(WindowClock, InjectedTimersRunWithTheirClock) {
    link::FakeClock clock;
    RecordingPrompter prompter;
    Form1::Options options;
    options.finder = [] { return QString(); };
    options.prompter = &prompter;
    auto memory = std::make_unique<link::MemoryLine>();
    link::MemoryLine* line = memory.get();
    options.line = std::move(memory);
    options.timers = clock.factory();
    options.clock = clock.monotonic();
    Form1 window(std::move(options));
    line->open = true;
    window.setMnulianjiEnabled(false);
    window.engine().store({.step = 53});
    clock.advance(120);
    EXPECT_EQ(line->writes.size(), 1u);
}

namespace {

// The last parameter request the unit received: group, item and its first value byte.
std::array<int, 3> lastParameter(const sim::UnitPeer& unit) {
    const auto& log = unit.requests();
    for (auto r = log.rbegin(); r != log.rend(); ++r) {
        if (r->kind == sim::RequestKind::Parameter) {
            return {r->group, r->item, r->values.isEmpty() ? -1 : std::uint8_t(r->values[0])};
        }
    }
    return {-1, -1, -1};
}

// A request as the unit tells it from the others: group, item and, for a band, the band; the
// whole set is {13, 0, -1}.
using Named = std::array<int, 3>;

std::vector<Named> requestsSince(const sim::UnitPeer& unit, std::size_t from) {
    std::vector<Named> named;
    for (std::size_t i = from; i < unit.requests().size(); ++i) {
        const sim::UnitRequest& r = unit.requests()[i];
        if (r.kind == sim::RequestKind::WholeSet) {
            named.push_back({0x13, 0, -1});
        } else if (r.kind == sim::RequestKind::Parameter) {
            const bool band = r.item == 0x01 && sim::bandsOfGroup(r.group) > 0;
            named.push_back({r.group, r.item, band ? std::uint8_t(r.values[0]) : -1});
        }
    }
    return named;
}

void loadFile(ClockedUnit& rig) {
    rig.dialog.answers = {e1Path()};
    rig.window->pageSet().dcButton14->click();
}

} // namespace

// Catches edits made in quick succession of which only the last reaches the unit, or which
// reach it out of the order they were made in, whether made while a request awaits its answer
// or between two ticks of the sender: several controls, two bands of one equaliser, two
// sliders of one row (one step, told apart by an operand); a save lost behind the move made
// before it, or sent ahead of it; a switch clicked twice that sends its first state; a reset,
// bypass or file load lost among the edits or followed by its bands' echoes. An edit repeated
// before its request is written goes out once, with the last value.
TEST(EditsWhileAwaited, ReachTheUnitInOrder) {
    struct Edit {
        std::function<void(ClockedUnit&, PageSet&)> make;
        Named sent;
    };
    const Edit s8{[](ClockedUnit&, PageSet& p) { nudge(p.ctSlide8, 3); }, {0x03, 0x04, -1}};
    const Edit s9{[](ClockedUnit&, PageSet& p) { nudge(p.ctSlide9, 3); }, {0x05, 0x02, -1}};
    const Edit s11{[](ClockedUnit&, PageSet& p) { nudge(p.ctSlide11, 3); }, {0x03, 0x02, -1}};
    const Edit s13{[](ClockedUnit&, PageSet& p) { nudge(p.ctSlide13, 3); }, {0x08, 0x01, -1}};
    const Edit s19{[](ClockedUnit&, PageSet& p) { nudge(p.ctSlide19, 1); }, {0x02, 0x02, -1}};
    const Edit centre0{[](ClockedUnit&, PageSet& p) { nudge(p.ctSlide10[0], 3); },
                       {0x06, 0x02, -1}};
    const Edit centre1{[](ClockedUnit&, PageSet& p) { nudge(p.ctSlide10[1], 3); },
                       {0x06, 0x03, -1}};
    const Edit echo2{[](ClockedUnit&, PageSet& p) { nudge(p.ctSlide6[2], 3); }, {0x04, 0x08, -1}};
    const Edit echo5{[](ClockedUnit&, PageSet& p) { nudge(p.ctSlide6[5], 3); }, {0x04, 0x0B, -1}};
    const Edit music2{[](ClockedUnit&, PageSet& p) { turn(p.LkSlide1[2]); }, {0x02, 0x01, 2}};
    const Edit micA0{[](ClockedUnit&, PageSet& p) { turn(p.LkSlide2[0]); }, {0x03, 0x01, 0}};
    const Edit micA3{[](ClockedUnit&, PageSet& p) { turn(p.LkSlide2[3]); }, {0x03, 0x01, 3}};
    const Edit exciter{[](ClockedUnit&, PageSet& p) { p.dcButton15->click(); }, {0x02, 0x03, -1}};
    const Edit mute{[](ClockedUnit&, PageSet& p) { p.dcButton31->click(); }, {0x08, 0x0C, -1}};
    const Edit save{[](ClockedUnit&, PageSet& p) { p.dcButton4->click(); }, {0x08, 0x0F, -1}};
    const Edit reset{[](ClockedUnit&, PageSet& p) { p.eq(2).reset->click(); }, {0x03, 0x05, -1}};
    const Edit bypass{[](ClockedUnit&, PageSet& p) { p.eq(4).bypass->click(); }, {0x05, 0x04, -1}};
    const Edit load{[](ClockedUnit& rig, PageSet&) { loadFile(rig); }, {0x13, 0, -1}};
    const std::pair<const char*, std::vector<Edit>> cases[] = {
        {"one slider dragged", {s9, s9}},
        {"one strip knob turned", {music2, music2}},
        {"three sliders", {s9, s8, s11}},
        {"slider, switch and band", {s13, exciter, music2}},
        {"two bands of one equaliser", {micA0, micA3, micA0}},
        {"ctSlide10(0) and (1)", {centre0, centre1, centre0}},
        {"two sliders of ctSlide6", {echo2, echo5, echo2}},
        {"slider, save, the slider again", {s9, s8, save, s8}},
        {"switch, another control, the switch again", {s9, mute, s19, mute}},
        {"reset among edits", {s9, reset, s19}},
        {"file load among edits", {s9, load, s19}},
        {"bypass among edits", {s9, bypass, s19}}, // last: no connection refills a bypass
    };
    for (const int latencyMs : {2, 20, 60}) {
        for (const bool inOneWait : {true, false}) {
            ClockedUnit rig(latencyMs);
            PageSet& p = rig.window->pageSet();
            ASSERT_TRUE(rig.connect());
            p.Option5->button(1)->click(); // manual saving: "保存" shows
            for (const auto& [name, edits] : cases) {
                SCOPED_TRACE(::testing::Message() << name << ", " << latencyMs << " ms unit, "
                                                  << (inOneWait ? "in one wait" : "between ticks"));
                ASSERT_TRUE(rig.settle());
                if (!rig.mismatch().empty()) {
                    // A case before failed: a new connection refills the pages from the unit.
                    rig.window->mnutuoji()->click();
                    ASSERT_TRUE(rig.settle());
                    ASSERT_TRUE(rig.connect());
                    ASSERT_TRUE(rig.settle());
                }
                const std::size_t requests = rig.unit.requests().size();
                const std::size_t boxes = rig.prompter.boxes.size();
                // In one wait the first request is written before the others are made, and
                // an edit of its control made meanwhile is a request of its own.
                std::vector<Named> expected;
                for (std::size_t i = 0; i < edits.size(); ++i) {
                    edits[i].make(rig, p);
                    const auto waiting = expected.begin() + (inOneWait && i > 0 ? 1 : 0);
                    if (std::find(waiting, expected.end(), edits[i].sent) == expected.end()) {
                        expected.push_back(edits[i].sent);
                    }
                    if (inOneWait && i == 0) {
                        ASSERT_TRUE(rig.nextWrite());
                    }
                }
                ASSERT_TRUE(rig.settle());
                EXPECT_EQ(requestsSince(rig.unit, requests), expected);
                EXPECT_EQ(rig.mismatch(), "");
                EXPECT_EQ(rig.unexpectedBoxes(boxes), "");
            }
        }
    }
}

// Catches a recall or download replaced or cut short by what is edited meanwhile (the unit
// never recalls, DeviceReady stays cleared and every later band edit is dropped), and an edit
// made meanwhile that is lost or refused: a slider, band or drag of the recalled section ends
// with the recalled value, one elsewhere reaches the unit after the recall or download, and so
// do sliders moved 15 ms apart during a slow download; two more presets picked in the recalled
// section end on the last, with one more recall (none before the first was written: they only
// change its preset); a pick in another section recalls there after; a reset of the recalled
// section leaves its gains flat on the pages as on the unit, which takes it after the block.
// (Sliders moved quickly during a recall are left to the randomized test below.)
TEST(EditsWhileAwaited, RecallOrDownloadRunsToItsEnd) {
    enum class Edited { Section, Elsewhere, MorePresets, OtherSection, Reset };
    struct Case {
        const char* name;
        bool download;
        int latencyMs;
        Edited where;
        std::array<int, 2> presets;                       // music, microphone A at the end
        std::array<int, 2> recalls;                       // their completion boxes
        std::function<void(ClockedUnit&, PageSet&)> edit; // while the recall or download runs
    };
    const auto slider9 = [](ClockedUnit&, PageSet& p) { nudge(p.ctSlide9, 1); };
    const auto slider8 = [](ClockedUnit&, PageSet& p) { nudge(p.ctSlide8, 2); };
    const auto threeSliders = [](ClockedUnit& rig, PageSet& p) {
        nudge(p.ctSlide8, 2);
        rig.pass(15);
        nudge(p.ctSlide11, 2);
        rig.pass(15);
        nudge(p.ctSlide20, 2);
    };
    const auto musicBands = [](ClockedUnit& rig, PageSet& p) {
        turn(p.LkSlide1[2]);
        drag(rig, p.EQline4, 1, {30, -20});
    };
    const auto micBands = [](ClockedUnit& rig, PageSet& p) {
        turn(p.LkSlide2[2]);
        drag(rig, p.EQline7, 1, {30, -20});
    };
    const auto twoPresets = [](ClockedUnit&, PageSet& p) {
        pick(p.Combo1, 4);
        pick(p.Combo1, 5);
    };
    const auto micPreset = [](ClockedUnit&, PageSet& p) { pick(p.Combo2, 2); };
    const auto reset = [](ClockedUnit&, PageSet& p) { p.dcButton16->click(); };
    const Case cases[] = {
        {"slider of the section", false, 2, Edited::Section, {3, 0}, {1, 0}, slider9},
        {"slider elsewhere", false, 2, Edited::Elsewhere, {3, 0}, {1, 0}, slider8},
        {"band and drag of the section", false, 2, Edited::Section, {3, 0}, {1, 0}, musicBands},
        {"band and drag elsewhere", false, 2, Edited::Elsewhere, {3, 0}, {1, 0}, micBands},
        {"two more presets of the section",
         false,
         2,
         Edited::MorePresets,
         {5, 0},
         {2, 0},
         twoPresets},
        {"preset of another section", false, 2, Edited::OtherSection, {3, 2}, {1, 1}, micPreset},
        {"reset of the section", false, 2, Edited::Reset, {3, 0}, {1, 0}, reset},
        {"download, three sliders", true, 60, Edited::Elsewhere, {0, 0}, {0, 0}, threeSliders},
        {"download, band and drag", true, 2, Edited::Elsewhere, {0, 0}, {0, 0}, micBands},
    };
    for (const Case& c : cases) {
        for (const bool afterWrite : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << c.name << (afterWrite ? ", after" : ", before") << " the write");
            ClockedUnit rig(c.latencyMs);
            sim::UnitModel& model = rig.unit.model();
            model.read(9, 3, 1); // music preset 3 gets another main output low cut
            QByteArray recalled = model.block(1);
            recalled[41] = 77;
            model.setBlock(1, recalled);
            model.read(9, 0, 1);
            ASSERT_TRUE(rig.connect());
            ASSERT_TRUE(rig.settle());
            PageSet& p = rig.window->pageSet();
            if (c.download) {
                loadFile(rig);
            } else {
                pick(p.Combo1, 3);
            }
            if (afterWrite) {
                ASSERT_TRUE(rig.nextWrite());
            }
            const QByteArray elsewhere = rig.pagesWholeSet().mid(86);
            c.edit(rig, p);
            ASSERT_TRUE(rig.settle());
            EXPECT_EQ(rig.unexpectedBoxes(), "");
            EXPECT_EQ(rig.boxes(msg::kImportDone), c.download ? 1 : 0);
            const bool merged = c.where == Edited::MorePresets && !afterWrite;
            EXPECT_EQ(rig.boxes(msg::kMusicRecallDone), c.recalls[0] - (merged ? 1 : 0));
            EXPECT_EQ(rig.boxes(msg::kMicARecallDone), c.recalls[1]);
            EXPECT_EQ(model.currentPreset(0), c.presets[0]);
            EXPECT_EQ(model.currentPreset(1), c.presets[1]);
            EXPECT_TRUE(rig.window->engine().DeviceReady);
            EXPECT_EQ(rig.mismatch(), "");
            if (c.where == Edited::Section) {
                EXPECT_EQ(model.block(1), recalled) << "the section ends as recalled";
            } else if (c.where == Edited::Elsewhere) {
                EXPECT_NE(rig.pagesWholeSet().mid(86), elsewhere) << "the edit changed a page";
            } else if (c.where == Edited::Reset) {
                EXPECT_EQ(model.block(1).left(10), QByteArray(10, 120)) << "flat music gains";
            }
        }
    }
}

// Catches a recall or download ended by "通信发生异常!" or by a give-up inside its window that
// leaves DeviceReady cleared (every later band edit and recall dropped for good), or loses the
// move made meanwhile.
TEST(EditsWhileAwaited, FaultEndingARecallOrDownloadGivesDeviceReadyBack) {
    for (const bool download : {false, true}) {
        for (const bool garbled : {true, false}) {
            SCOPED_TRACE(::testing::Message() << download << garbled);
            ClockedUnit rig;
            ASSERT_TRUE(rig.connect());
            ASSERT_TRUE(rig.settle());
            sim::Fault fault;
            fault.when.kind = download ? sim::RequestKind::WholeSet : sim::RequestKind::BlockRead;
            if (garbled) {
                fault.replyWith = QByteArray("\x35\x82\x09\x09", 4);
            } else {
                fault.silentSends = -1;
            }
            rig.unit.faults().add(fault);
            PageSet& p = rig.window->pageSet();
            if (download) {
                rig.dialog.answers = {e1Path()};
                p.dcButton14->click();
            } else {
                pick(p.Combo1, 2);
            }
            ASSERT_TRUE(rig.nextWrite());
            const int user = nudge(p.ctSlide8, 2);
            ASSERT_TRUE(rig.settle());
            EXPECT_EQ(rig.boxes(garbled ? msg::kCommError : msg::kNoReply), 1);
            EXPECT_TRUE(rig.window->engine().LinkUp());
            EXPECT_TRUE(rig.window->engine().DeviceReady);
            EXPECT_EQ(lastParameter(rig.unit), (std::array<int, 3>{0x03, 0x04, user}));
        }
    }
}

// Catches a request written again inside its window to a unit that answers late: a second
// whole set ("数据导入完成!" twice, or "通信发生异常!" after a good load) or a second copy of a
// connection's request; and an edit during the download that replaces it.
TEST(EditsWhileAwaited, SlowUnitsGetEachRequestOnce) {
    for (const int latencyMs : {35, 60}) {
        SCOPED_TRACE(latencyMs);
        ClockedUnit rig(latencyMs);
        ASSERT_TRUE(rig.connect());
        ASSERT_TRUE(rig.settle());
        EXPECT_EQ(rig.unit.countOf(sim::RequestKind::Link), 1);
        EXPECT_EQ(rig.unit.countOf(sim::RequestKind::BlockRead), 5);
        rig.dialog.answers = {e1Path()};
        rig.window->pageSet().dcButton14->click();
        ASSERT_TRUE(rig.nextWrite());
        const int user = nudge(rig.window->pageSet().ctSlide8, 2);
        ASSERT_TRUE(rig.settle());
        rig.runUntil([] { return false; }, 300);
        EXPECT_EQ(rig.unit.countOf(sim::RequestKind::WholeSet), 1);
        EXPECT_EQ(rig.boxes(msg::kImportDone), 1);
        EXPECT_EQ(rig.boxes(msg::kCommError), 0);
        EXPECT_TRUE(rig.window->engine().DeviceReady);
        EXPECT_EQ(rig.unit.requests().back().kind, sim::RequestKind::Parameter);
        EXPECT_EQ(lastParameter(rig.unit), (std::array<int, 3>{0x03, 0x04, user}));
        EXPECT_EQ(rig.unit.model().wholeSetBytes(), rig.pagesWholeSet());
    }
}

// Catches any quick use of the window after which the unit, once the link is quiet, holds
// other values than the pages show, or which ends in a box other than a completion: edits lost
// behind one another, a disconnection lost behind an edit, a connection broken by a second
// click, band edits, drags and recalls refused while a recall or download runs. Every kind of
// user action, in bursts and with pauses up to 300 ms, on units at 2, 35 and 60 ms; a page
// edited while the link is down is refilled from the unit at the next connection. Runs for
// about 2 s (5 s with the sanitizers).
TEST(EditsWhileAwaited, UnitHoldsWhatThePagesShowOnceQuiet) {
    constexpr int kActions = 1000; // for each unit
    enum Kind {
        Slider,
        Maximum,
        Switch,
        Option,
        Knob,
        StripBox,
        Drag,
        Reset,
        Bypass,
        Recall,
        Save,
        Load,
        Disconnect,
        Pause
    };
    // In hundredths.
    constexpr std::array<int, 14> kWeights = {25, 3, 10, 6, 12, 6, 8, 3, 3, 8, 3, 1, 2, 10};
    for (const auto& [seed, latencyMs] : {std::pair{11u, 2}, {12u, 35}, {13u, 60}}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", " << latencyMs << " ms unit");
        ClockedUnit rig(latencyMs);
        PageSet& p = rig.window->pageSet();
        const link::LinkEngine& engine = rig.window->engine();
        std::mt19937 random(seed);
        const auto below = [&random](int n) { return int(random() % unsigned(n)); };
        const auto pause = [&] { return below(10) < 6 ? below(21) : 20 + below(281); };

        std::vector<ctSlide*> sliders = {p.ctSlide2,  p.ctSlide3,  p.ctSlide4,  p.ctSlide5,
                                         p.ctSlide8,  p.ctSlide9,  p.ctSlide11, p.ctSlide13,
                                         p.ctSlide15, p.ctSlide17, p.ctSlide19, p.ctSlide20,
                                         p.ctSlide21};
        const auto add = [](auto& to, const auto& row) {
            to.insert(to.end(), row.begin(), row.end());
        };
        add(sliders, p.ctSlide1);
        add(sliders, p.ctSlide6);
        add(sliders, p.ctSlide7);
        add(sliders, p.ctSlide10);
        add(sliders, p.ctSlide12);
        // A maximum moved below its volume pulls the volume down on the page alone, so the
        // maxima are only raised.
        const std::array<std::array<ctSlide*, 3>, 3> limits = {
            {{p.ctSlide14, p.ctSlide1[0], p.ctSlide13},
             {p.ctSlide16, p.ctSlide1[1], p.ctSlide15},
             {p.ctSlide18, p.ctSlide1[2], p.ctSlide17}}};
        std::vector<dcButton*> switches = {p.dcButton15, p.dcButton27, p.dcButton12};
        add(switches, p.dcButton19);
        add(switches, p.dcButton3);
        const std::array<OptionGroup*, 5> options = {p.Option1, p.Option2, p.Option3, p.Option4,
                                                     p.Option5};
        const std::array<ComboBox*, 4> lists = {p.Combo1, p.Combo2, p.Combo3, p.Combo4};

        ASSERT_TRUE(rig.connect());
        bool disconnecting = false;
        std::string done; // the actions since the last check
        bool held = true; // the unit has held what the pages showed at every check so far
        const auto fail = [&](const std::string& what) {
            ADD_FAILURE() << what << " after\n" << done;
            held = false;
        };
        for (int action = 0; action < kActions && held; ++action) {
            const bool up = engine.LinkUp();
            if (!up && below(3) == 0) {
                // The connection's reads refill the pages: nothing else is done meanwhile
                // but a second click.
                done += "connect\n";
                rig.window->mnulianji()->click();
                if (below(2) == 0) {
                    rig.pass(below(300));
                    rig.window->mnulianji()->click();
                }
                disconnecting = false;
                if (!rig.runUntil([&] { return engine.LinkUp(); }) || !rig.settle()) {
                    fail("no connection");
                }
                continue;
            }
            const int n = 1 + below(7);
            EqPanel& eq = p.eq(n);
            const int band = below(int(eq.strips.size()));
            LkSlide* strip = eq.strips[std::size_t(band)];
            const std::string where = " " + std::to_string(n) + "/" + std::to_string(band);
            int roll = below(100);
            int kind = 0;
            while (roll >= kWeights[std::size_t(kind)]) {
                roll -= kWeights[std::size_t(kind++)];
            }
            switch (kind) {
            case Slider: {
                ctSlide* s = sliders[std::size_t(below(int(sliders.size())))];
                done += "slider " + s->accessibleName().toStdString();
                for (int moves = 1 + below(3); moves > 0; --moves) {
                    s->slider()->setValue(s->Value() + below(21) - 10);
                    rig.pass(below(20));
                }
                break;
            }
            case Maximum: {
                const auto& [maximum, volume, powerOn] = limits[std::size_t(below(3))];
                const int least = std::max({maximum->Value(), volume->Value(), powerOn->Value()});
                done += "maximum " + maximum->accessibleName().toStdString();
                maximum->slider()->setValue(least + below(maximum->Max() - least + 1));
                break;
            }
            case Switch: {
                dcButton* b = switches[std::size_t(below(int(switches.size())))];
                if (up && below(4) == 0) {
                    // Mute and key lock show a box when the link is down.
                    b = below(2) == 0 ? p.dcButton31 : p.dcButton32;
                }
                done += "switch " + (b->accessibleName() + " " + b->Caption()).toStdString();
                b->click();
                break;
            }
            case Option: {
                const std::size_t group = std::size_t(below(5));
                OptionGroup* g = options[group];
                const int i = below(g->count());
                done += "option " + std::to_string(group + 1) + "/" + std::to_string(i);
                g->button(i)->click();
                break;
            }
            case Knob:
                done += "knob" + where;
                for (int turns = 1 + below(3); turns > 0; --turns) {
                    turn(strip, below(2) == 0 ? Qt::Key_Up : Qt::Key_Down);
                }
                break;
            case StripBox: {
                const int box = below(3);
                const QString typed = box == 0   ? QString::number(below(241) / 10.0 - 12.0, 'f', 1)
                                      : box == 1 ? QString::number(1 + below(150) / 10.0, 'f', 1)
                                                 : QString::number(20 + below(19981));
                done += "strip box" + where + " " + typed.toStdString();
                QLineEdit* edit = box == 0   ? strip->gainBox()
                                  : box == 1 ? strip->qBox()
                                             : strip->freqBox();
                typeInto(edit, typed);
                break;
            }
            case Drag:
                if (eq.graph->markerVisible(band)) {
                    done += "drag" + where;
                    drag(rig, eq.graph, band, {below(121) - 60, below(81) - 40}, 1 + below(4),
                         below(21));
                }
                break;
            case Reset:
                done += "reset" + where;
                eq.reset->click();
                break;
            case Bypass:
                // A bypass has no byte in the blocks: the unit can only have it from the click.
                if (up && !disconnecting) {
                    done += "bypass" + where;
                    eq.bypass->click();
                }
                break;
            case Recall: {
                const std::size_t section = std::size_t(below(4));
                const int preset = below(sim::UnitModel::kPresetCounts[section]);
                done += "recall " + std::to_string(section) + "/" + std::to_string(preset);
                pick(lists[section], preset);
                break;
            }
            case Save:
                if (p.Option5->Value(1)) {
                    done += "save";
                    p.dcButton4->click();
                }
                break;
            case Load:
                if (up) {
                    done += "file load";
                    loadFile(rig);
                }
                break;
            case Disconnect:
                if (up) {
                    done += "disconnect";
                    rig.window->mnutuoji()->click();
                    disconnecting = true;
                }
                break;
            case Pause:
                break;
            }
            done += "\n";
            rig.pass(pause());
            if (below(8) == 0 && !rig.settle()) {
                fail("never quiet");
            }
            if (!rig.quiet()) {
                continue;
            }
            if (engine.LinkUp() && disconnecting) {
                fail("the link still up");
            } else if (engine.LinkUp() && !rig.mismatch().empty()) {
                fail(rig.mismatch());
            } else if (!rig.unexpectedBoxes().empty()) {
                fail(rig.unexpectedBoxes());
            }
            done.clear();
        }
    }
}
