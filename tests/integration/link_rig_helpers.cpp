/*
 * Provides the two test rigs and the user-action helpers shared by the integration tests. LinkRig
 * wires the real engine to the pseudo-terminal unit and waits on the real event loop. ClockedUnit
 * puts the whole window on a fake clock and schedules every byte of the unit's answers at the
 * millisecond it would arrive, handing due bytes to the line on a 1 ms beat. The mismatch and
 * unexpectedBoxes checks compare the unit's model and the recorded boxes with what the pages show,
 * while nudge, pick, turn and drag act on controls as a user would.
 */
#include "link_rig.h"

#include "controls/colors.h"
#include "controls/combo_box.h"
#include "controls/ct_slide.h"
#include "controls/dc_button.h"
#include "controls/option_group.h"
#include "core/messages.h"
#include "eqcurve/eq_line.h"
#include "eqstrip/lk_slide.h"
#include "link/full_state_frame.h"
#include "link/qt_link_timer.h"
#include "pages/eq_panel.h"
#include "pages/page_set.h"
#include "pages/page_values_reader.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <set>

namespace korvanex::testing {

// The port path is asked of the unit on each call rather than stored, so the engine gets whatever
// path the unit holds when it opens the line.
LinkRig::LinkRig()
    : engine(line, bar, prompter, link::qtTimerFactory(), [this] { return unit.portPath(); }) {}

bool LinkRig::connect(int ms) {
    engine.mnulianji_Click();
    return waitUntil([this] { return bar.statusText == text(msg::kStatusConnected); }, ms);
}

int LinkRig::boxes(const char* utf8Text) const {
    const QString wanted = text(utf8Text);
    return static_cast<int>(std::count_if(prompter.boxes.begin(), prompter.boxes.end(),
                                          [&](const auto& box) { return box.text == wanted; }));
}

// Keeps MemoryLine's record of writes and passes bytes to the unit only when the write succeeded,
// so a refused write never produces an answer.
class ClockedUnit::UnitLine : public link::MemoryLine {
public:
    std::function<void(const QByteArray&)> onWrite;
    bool Output(const QByteArray& bytes) override {
        const bool written = MemoryLine::Output(bytes);
        if (written && onWrite) {
            onWrite(bytes);
        }
        return written;
    }
};

// beat_ is built from clock in the initialiser list; this works because clock is declared before
// beat_.
ClockedUnit::ClockedUnit(int latencyMs) : latencyMs_(latencyMs), beat_(clock.makeTimer()) {
    auto unitLine = std::make_unique<UnitLine>();
    unitLine->onWrite = [this](const QByteArray& bytes) {
        constexpr std::int64_t kUsPerByte = sim::PtyUnit::kLineRateUsPerByte;
        // Times are in microseconds. For a 10-byte frame written at 5 ms: receivedUs = 5000 + 2600
        // = 7600, and the unit is told 7 ms. With a 2 ms latency and no gap, the first answer byte
        // is due at 9860 us, rounded up to 10 ms.
        const std::int64_t receivedUs = clock.now() * 1000 + bytes.size() * kUsPerByte;
        std::int64_t us = receivedUs + latencyMs_ * 1000;
        for (const sim::Transmission& piece : unit.receive(bytes, receivedUs / 1000)) {
            us += piece.gapMs * 1000;
            for (const char byte : piece.bytes) {
                us += kUsPerByte; // each byte arrives once it has crossed the line
                // Rounding up to whole milliseconds means a byte is never delivered before it has
                // fully crossed the line.
                due_.emplace_back((us + 999) / 1000, QByteArray(1, byte));
            }
        }
        // A short answer never overtakes a longer one before it on the line.
        std::stable_sort(due_.begin(), due_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    };
    // The raw pointer is taken before the line moves into the window, which owns it from then on;
    // line stays a non-owning view of its writes.
    line = unitLine.get();
    Form1::Options options;
    options.finder = [] { return QStringLiteral("ttyCH341"); };
    options.prompter = &prompter;
    options.fileDialog = &dialog;
    options.quit = [](int) {};
    options.line = std::move(unitLine);
    options.timers = clock.factory();
    options.clock = clock.monotonic();
    window = std::make_unique<Form1>(std::move(options));
    // Ticking every millisecond of fake time lets deliverDue run on each step that runUntil or
    // pass makes.
    beat_->setInterval(1);
    beat_->onTick = [this] { deliverDue(); };
    beat_->setEnabled(true);
}

ClockedUnit::~ClockedUnit() = default;

// Every byte due by now goes to the line in one receive call, so bytes due in the same millisecond
// arrive together.
void ClockedUnit::deliverDue() {
    QByteArray arrived;
    while (!due_.empty() && due_.front().first <= clock.now()) {
        arrived += due_.front().second;
        due_.pop_front();
    }
    if (!arrived.isEmpty()) {
        line->receive(arrived);
    }
}

// done is checked before each 1 ms step and once after the last step; with ms = 0 it is checked
// only once.
bool ClockedUnit::runUntil(const std::function<bool()>& done, int ms) {
    for (int i = 0; i < ms; ++i) {
        if (done()) {
            return true;
        }
        clock.advance(1);
    }
    return done();
}

bool ClockedUnit::connect() {
    window->mnulianji()->click();
    // Waits on the engine's LinkUp, not on the status text that LinkRig::connect watches.
    return runUntil([this] { return window->engine().LinkUp(); });
}

// Quiet needs all three timers off, nothing awaited or pending, the engine listening, and no
// answer bytes still scheduled.
bool ClockedUnit::quiet() const {
    const link::LinkEngine& e = window->engine();
    return !e.Timer1().Enabled() && !e.Timer2().Enabled() && !e.Timer3().Enabled() &&
           !e.requestAwaited() && e.requestsPending() == 0 && e.listening() && due_.empty();
}

bool ClockedUnit::settle() {
    return runUntil([this] { return quiet(); });
}

bool ClockedUnit::nextWrite() {
    const std::size_t before = line->writes.size();
    return runUntil([&] { return line->writes.size() > before; });
}

int ClockedUnit::boxes(const char* utf8Text) const {
    const QString wanted = text(utf8Text);
    return static_cast<int>(std::count_if(prompter.boxes.begin(), prompter.boxes.end(),
                                          [&](const auto& box) { return box.text == wanted; }));
}

QByteArray ClockedUnit::pagesWholeSet() const {
    // Dropping the first 8 bytes of the full-state frame leaves only the value bytes, the same
    // span wholeSetBytes holds.
    return link::fullStateFrame(readPageValues(window->pageSet())).mid(8);
}

namespace {

// The chosen button of a row: the one not grey.
template <std::size_t N> int chosen(const std::array<dcButton*, N>& row) {
    // Returns the first button whose colour is not kColorOff, or -1 when every button is grey.
    for (std::size_t i = 0; i < N; ++i) {
        if (row[i]->BackColor() != kColorOff) {
            return int(i);
        }
    }
    return -1;
}

} // namespace

std::string ClockedUnit::mismatch() const {
    const sim::UnitModel& model = unit.model();
    const PageSet& p = window->pageSet();
    std::string out;
    // A line is added only when the values differ, so an empty result means the unit and the pages
    // agree.
    const auto compare = [&out](const std::string& what, int held, int shown) {
        if (held != shown) {
            out +=
                what + ": unit " + std::to_string(held) + ", pages " + std::to_string(shown) + "\n";
        }
    };
    const QByteArray held = model.wholeSetBytes();
    const QByteArray shown = pagesWholeSet();
    for (int k = 0; k < held.size(); ++k) {
        compare("whole-set byte " + std::to_string(k), quint8(held[k]), quint8(shown[k]));
    }
    // Byte 10, the effect volume, is in the whole set; 20, the equaliser mode, is sent by no
    // control. Byte 11 keeps the effect preset last recalled while Combo3 also shows the
    // program a file brings, and one microphone mode byte fills Combo2 and Combo4 alike: the
    // unit's live blocks tell those recalls apart.
    const std::pair<int, int> items[] = {{0, p.ctSlide1[0]->Value()},
                                         {1, p.Combo1->ListIndex()},
                                         {2, p.ctSlide14->Value()},
                                         {3, p.ctSlide13->Value()},
                                         {4, p.Option2->selectedIndex()},
                                         {5, p.ctSlide1[1]->Value()},
                                         {6, p.Combo2->ListIndex()},
                                         {7, p.ctSlide16->Value()},
                                         {8, p.ctSlide15->Value()},
                                         {9, p.Option3->selectedIndex()},
                                         {12, p.ctSlide18->Value()},
                                         {13, p.ctSlide17->Value()},
                                         {14, p.Option4->selectedIndex()},
                                         {15, p.state.MuteOn != 0 ? 255 : 0},
                                         {16, p.state.KeyLockOn != 0 ? 255 : 0},
                                         {17, chosen(p.dcButton19)},
                                         {18, chosen(p.dcButton3)},
                                         {19, p.state.ExciterOn},
                                         {21, p.Option1->selectedIndex()},
                                         {22, p.Option5->selectedIndex()}};
    // The system block is indexed by item number. Mute and key lock are compared as 255 or 0,
    // whatever non-zero value the page state holds.
    const QByteArray system = model.block(sim::UnitModel::kSystem);
    for (const auto& [k, value] : items) {
        compare("system byte " + std::to_string(k), quint8(system[k]), value);
    }
    // Equaliser n uses group kEqualiserGroups[n-1]; for example, equaliser 7 uses group 0x0D.
    for (int n = 1; n <= 7; ++n) {
        compare("bypass of equaliser " + std::to_string(n),
                model.bypassed(kEqualiserGroups[std::size_t(n - 1)]), p.eq(n).graph->EQ_BYPASS());
    }
    return out;
}

std::string ClockedUnit::unexpectedBoxes(std::size_t from) const {
    // Built once: the completion boxes plus the two equaliser-mode boxes. Any other box text is
    // reported.
    static const std::set<QString> expected = {
        text(msg::kConnectDone),      text(msg::kMusicRecallDone),  text(msg::kMicARecallDone),
        text(msg::kEffectRecallDone), text(msg::kMicBRecallDone),   text(msg::kImportDone),
        text(msg::kSaveDone),         text(msg::kEqModeParametric), text(msg::kEqModeGraphic)};
    std::string out;
    // from lets a caller ignore boxes recorded before the case it checks.
    for (std::size_t i = from; i < prompter.boxes.size(); ++i) {
        if (!expected.contains(prompter.boxes[i].text)) {
            out += prompter.boxes[i].text.toStdString() + "\n";
        }
    }
    return out;
}

int nudge(ctSlide* s, int by) {
    // When the step would pass Max, the slider goes back instead. For example, at 98 of 100 with
    // by = 3 it goes to 95. The value is set through the inner slider, as a user's move would be.
    const int to = s->Value() + by <= s->Max() ? s->Value() + by : s->Value() - by;
    s->slider()->setValue(to);
    return to;
}

void pick(ComboBox* list, int preset) {
    // Emitting activated reproduces the user's pick, including when the preset is already the one
    // shown.
    list->setListIndex(preset);
    emit list->activated(preset);
}

void turn(LkSlide* strip, Qt::Key key) {
    QTest::keyClick(strip->knobTrack(), key);
}

void drag(ClockedUnit& rig, EQline* graph, int band, QPoint by, int steps, int pauseMs) {
    // Intermediate moves are spread evenly. With by = (30, -20) and steps = 2, the marker moves to
    // +(15, -10), then +(30, -20). Each move is preceded by a pause on the rig's clock, and the
    // release is at the full offset.
    const QPoint at = graph->markerRect(band).center().toPoint();
    QTest::mousePress(graph, Qt::LeftButton, {}, at);
    for (int k = 1; k <= steps; ++k) {
        rig.pass(pauseMs);
        QTest::mouseMove(graph, at + by * k / steps);
    }
    QTest::mouseRelease(graph, Qt::LeftButton, {}, at + by);
}

// A spy waiting on a 1 ms beat runs the real event loop without sleeping in between, so the
// unit's and the link's timers keep their times while a test waits.
bool waitUntil(const std::function<bool()>& done, int ms) {
    QTimer beat;
    beat.setInterval(1);
    beat.start();
    QSignalSpy spy(&beat, &QTimer::timeout);
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() >= ms) {
            return false;
        }
        // Each wait is bounded by the time left, so the loop never exceeds ms even when no tick
        // arrives.
        spy.wait(static_cast<int>(ms - clock.elapsed()));
    }
    return true;
}

} // namespace korvanex::testing
