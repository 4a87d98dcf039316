// What handlers store for the senders: the store's own test, and stores and clicks made while
// a request awaits its answer or a reply is being gathered.

#include "core/messages.h"
#include "link/frames.h"
#include "link/step_table.h"
#include "link_test_helpers.h"

#include <gtest/gtest.h>

using namespace korvanex;
using namespace korvanex::link;
using namespace korvanex::link::testing;

namespace {

const QByteArray kProbe = hex("3F");
const QByteArray kConnectCmd = hex("A5 67 33 31 31 30 02 01 7F");

// A parameter step's stand-in frame: the step, its naming operands and the control's value.
QByteArray standIn(int step, int index, int stepValue, int value) {
    QByteArray frame;
    for (const int b : {step, index, stepValue, value}) {
        frame.append(static_cast<char>(b));
    }
    return frame;
}

// A linked rig past the last block's window, parameter steps sending their number, the
// operands that name a control and the value of their control.
struct QuietLinkedRig : Rig {
    QuietLinkedRig() {
        connect();
        clock.advance(100);
        prompter.boxes.clear();
        appliers.calls.clear();
        engine.setFrameSource([this](int step) {
            return std::optional(standIn(step, engine.StepIndex, engine.StepValue, value));
        });
    }
    // Answers every frame as the unit does, 2 ms after it, until nothing more is written;
    // returns the frames written meanwhile.
    std::vector<QByteArray> answerAll() {
        const std::size_t from = line.writes.size();
        for (QByteArray frame = nextWrite(300); !frame.isEmpty(); frame = nextWrite(300)) {
            clock.advance(2);
            line.feed(answerTo(frame));
        }
        return writtenSince(from);
    }
    static QByteArray answerTo(const QByteArray& frame) {
        if (frame == kProbe) {
            return hex("52 3A");
        }
        if (frame.size() == 12 && frame.startsWith(hex("A5 67 33 31 31 30 05"))) {
            const int block = frame[10];
            return blockReply(block, blockSize(block));
        }
        const AckCode ack = *ackCode(frame[0]);
        return QByteArray(reinterpret_cast<const char*>(ack.bytes), 4);
    }
    int value = 1;
};

} // namespace

// Catches a store made with the link down (port closed, or open while connecting) or refused
// with it up (also while the unit is not ready: a recall or download no longer refuses edits),
// a refused store that still writes a field, and a sender started on a closed port.
TEST(LinkStores, TheStoreTestsTheLink) {
    enum class State { Closed, Connecting, LinkedNotReady, LinkedReady };
    for (const State state :
         {State::Closed, State::Connecting, State::LinkedNotReady, State::LinkedReady}) {
        SCOPED_TRACE(int(state));
        Rig rig;
        if (state == State::Connecting) {
            rig.engine.mnulianji_Click();
        } else if (state != State::Closed) {
            rig.connect();
            rig.clock.advance(100);
            rig.engine.DeviceReady = state == State::LinkedReady;
        }
        const bool linked = state == State::LinkedNotReady || state == State::LinkedReady;
        const int stepBefore = rig.engine.PendingStep;
        EXPECT_EQ(rig.engine.store({.step = 40,
                                    .StepValue = 99,
                                    .StepIndex = 98,
                                    .SaveModeIndex = 97,
                                    .RecallMode = 96,
                                    .RecallPreset = 95,
                                    .NextBlock = 94}),
                  linked);
        const LinkEngine& e = rig.engine;
        const std::vector<int> fields = {e.StepValue,  e.StepIndex,    e.SaveModeIndex,
                                         e.RecallMode, e.RecallPreset, e.NextBlock};
        EXPECT_EQ(fields == std::vector<int>({99, 98, 97, 96, 95, 94}), linked);
        EXPECT_EQ(rig.engine.PendingStep, linked ? 40 : stepBefore);
        EXPECT_EQ(rig.engine.Timer3().Enabled(), linked);
        EXPECT_EQ(rig.engine.requestsPending(), linked ? 1 : 0);
    }
}

// Catches a section recall clicked during the gather of the disconnection's acknowledgement
// surviving the disconnection: the next connection would ask for a recall and never complete.
TEST(LinkStores, RecallDuringTheDisconnectionAcknowledgementIsDropped) {
    Rig rig;
    rig.connect();
    rig.engine.mnutuoji_Click();
    rig.nextWrite();
    rig.line.feed(hex("52 3A"));
    rig.nextWrite();
    rig.line.feed(hex("35 82 01"));
    EXPECT_TRUE(rig.engine.store(recall(9, 3, 1)));
    rig.line.feed(hex("00"));
    EXPECT_FALSE(rig.line.PortOpen());
    EXPECT_EQ(rig.engine.PendingStep, 1);
    EXPECT_EQ(rig.engine.RecallMode, 0);
    EXPECT_EQ(rig.engine.RecallPreset, 0);
    EXPECT_EQ(rig.engine.NextBlock, 0);
    EXPECT_FALSE(rig.engine.DeviceReady);
    EXPECT_FALSE(rig.engine.Timer2().Enabled());

    rig.prompter.boxes.clear();
    const std::size_t from = rig.line.writes.size();
    rig.connect();
    const auto sent = rig.writtenSince(from);
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[2], blockReadFrame(0, 0, 1));
    EXPECT_EQ(rig.boxTexts(), QStringList({msg::text(msg::kConnectDone)}));
}

// Catches changes lost when several are made before the unit answered (the single request
// slot: only the last was sent), a control sent twice where one frame with its latest value
// would do (its value operand from the last store, a preset outside the list keeping the one
// picked), two bands of the second sender taken for one, and a store that changes the link
// variables or cuts in before the answer to the request written is judged (an error for that
// request). Each sequence is stored between two ticks, while a first request awaits its
// answer, and while that answer arrives. The window's own table has the other controls.
TEST(LinkStores, EveryControlFollowsInTheOrderOfItsFirstChange) {
    using Frames = std::vector<QByteArray>;
    auto frame = [](int step, int index, int stepValue, int value = 2) {
        return standIn(step, index, stepValue, value);
    };
    struct Case {
        const char* name;
        std::vector<LinkStore> stores;
        Frames sent;
    };
    const Case cases[] = {
        {"two subwoofer bands, the first twice",
         {{.step = 34, .StepIndex = 0}, {.step = 34, .StepIndex = 2}, {.step = 34, .StepIndex = 0}},
         {frame(34, 0, 0x7F), frame(34, 2, 0x7F)}},
        {"a bypass clicked twice",
         {{.step = 6, .StepValue = 255}, {.step = 6, .StepValue = 0}},
         {frame(6, 0, 0)}},
        {"a preset out of the list keeps the one picked",
         {recall(10, 2, 2), {.step = 52, .RecallMode = 10, .NextBlock = 2}},
         {blockReadFrame(10, 2, 2)}},
    };
    enum class When { BetweenTicks, InAWait, AnswerBegun };
    for (const Case& c : cases) {
        for (const When when : {When::BetweenTicks, When::InAWait, When::AnswerBegun}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", " << int(when));
            QuietLinkedRig rig;
            Frames sent;
            if (when != When::BetweenTicks) {
                rig.engine.store(request(41));
                sent.push_back(rig.nextWrite());
                rig.clock.advance(3);
            }
            const QByteArray answer = QuietLinkedRig::answerTo(frame(41, 0, 0x7F));
            if (when == When::AnswerBegun) {
                rig.line.feed(answer.left(2));
            }
            rig.value = 2;
            for (const LinkStore& s : c.stores) {
                EXPECT_TRUE(rig.engine.store(s));
            }
            if (when != When::BetweenTicks) {
                EXPECT_EQ(rig.engine.PendingStep, 41) << "waits";
                EXPECT_EQ(rig.engine.StepValue, 0x7F);
                EXPECT_TRUE(rig.engine.DeviceReady);
                rig.line.feed(when == When::AnswerBegun ? answer.mid(2) : answer);
            }
            for (const QByteArray& f : rig.answerAll()) {
                sent.push_back(f);
            }
            Frames expected = c.sent;
            if (when != When::BetweenTicks) {
                expected.insert(expected.begin(), frame(41, 0, 0x7F, 1));
            }
            EXPECT_EQ(sent, expected);
            EXPECT_FALSE(rig.boxTexts().contains(msg::text(msg::kNoReply)));
            EXPECT_FALSE(rig.boxTexts().contains(msg::text(msg::kCommError)));
            EXPECT_EQ(rig.engine.requestsPending(), 0);
            EXPECT_TRUE(rig.engine.DeviceReady);
        }
    }
}

// Catches a disconnect click during a gather that is lost, starts the probe before the
// judgement, or is not tested again for the link (after the link ended in the judgement).
TEST(LinkStores, DisconnectClickDuringAGatherIsTestedAgain) {
    QuietLinkedRig rig;
    rig.engine.store(request(25));
    rig.nextWrite();
    rig.line.feed(hex("35 82"));
    rig.engine.mnutuoji_Click();
    EXPECT_EQ(rig.engine.PendingStep, 25) << "put off";
    EXPECT_FALSE(rig.engine.Timer1().Enabled());
    rig.line.feed(hex("05 01"));
    EXPECT_TRUE(rig.prompter.boxes.empty());
    EXPECT_TRUE(rig.engine.Timer1().Enabled());
    EXPECT_EQ(rig.engine.PendingStep, 1);
    EXPECT_EQ(rig.engine.StepValue, 0);

    // A second click while the disconnection's acknowledgement arrives: the link ends.
    rig.nextWrite();
    rig.line.feed(hex("52 3A"));
    rig.nextWrite();
    rig.line.feed(hex("35 82 01"));
    rig.engine.mnutuoji_Click();
    rig.line.feed(hex("00"));
    EXPECT_FALSE(rig.line.PortOpen());
    EXPECT_FALSE(rig.engine.Timer1().Enabled());
}
