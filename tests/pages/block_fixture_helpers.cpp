/*
 * Builds the headless linked pages and drives them as the unit would. The constructor builds the
 * engine, then the pages, then the wiring, which needs both. The helpers move time on the fake
 * clock and feed bytes into the fake line, so the engine's timers write requests and judge the
 * answers fed back. Both answering helpers advance the clock before each answer so that the engine
 * is already waiting for it.
 */
#include "pages/block_fixture.h"

#include "eqcurve/eq_line.h"
#include "pages/block_samples.h"
#include "pages/eq_panel.h"

#include <vector>

namespace korvanex::block_samples {

LinkedPages::LinkedPages()
    : engine(std::make_unique<link::LinkEngine>(line, bar, prompter, clock.factory(),
                                                [] { return QStringLiteral("ttyFAKE0"); })),
      pages(std::make_unique<PageSet>(&window)),
      wiring(std::make_unique<PageWiring>(*pages, *engine, prompter)), appliers(wiring->appliers),
      coupling(wiring->coupling) {
    for (int n = 1; n <= 7; ++n) {
        EqPanel& panel = pages->eq(n);
        // Passes the strip count less one: a panel with 10 strips gives its graph 9.
        panel.graph->setEQnum(int(panel.strips.size()) - 1);
    }
}

LinkedPages::~LinkedPages() {
    wiring.reset();
}

void LinkedPages::setLinkUp(bool up) {
    line.open = up;
    bar.connectEnabled = !up;
}

std::vector<int> LinkedPages::storedSteps() const {
    std::vector<int> steps;
    for (const link::LinkStore& r : engine->pendingRequests()) {
        steps.push_back(r.step);
    }
    return steps;
}

void LinkedPages::answerAll() {
    for (int answered = 0; engine->requestsPending() > 0 && answered < 100; ++answered) {
        // Ticks 1 ms at a time, up to 200 ms, until the engine awaits a written request, so the
        // acknowledgement below answers a frame that was sent.
        for (int ms = 0; ms < 200 && !engine->requestAwaited(); ++ms) {
            clock.advance(1);
        }
        const std::optional<link::AckCode> ack = link::ackCode(engine->PendingStep);
        // A step with no acknowledgement code ends the loop early and skips the closing 80 ms.
        if (!ack) {
            return;
        }
        line.receive(QByteArray(reinterpret_cast<const char*>(ack->bytes), 4));
    }
    clock.advance(80); // the last reply window closes
}

void LinkedPages::applyAll() {
    engine->Blocks = sampleBlocks();
    appliers->Music_Data();
    appliers->Mic_Data();
    appliers->EFF_Data();
    appliers->MicB_Data();
    appliers->set_Data();
}

void LinkedPages::connectWithSamples() {
    const auto hex = [](const char* h) { return QByteArray::fromHex(h); };
    engine->mnulianji_Click();
    clock.advance(20); // probe
    line.receive(hex("523A"));
    clock.advance(20); // connect command
    line.receive(hex("3582017F"));
    const std::vector<int> blocks[5] = {musicBytes(), micABytes(), effectBytes(), micBBytes(),
                                        systemBytes()};
    for (int n = 1; n <= 5; ++n) {
        clock.advance(20); // block read request
        QByteArray reply;
        // A block reply is 0x10, then the block number from 1 to 5, then that block's sample
        // bytes.
        reply.append(char(0x10));
        reply.append(char(n));
        for (int b : blocks[n - 1]) {
            reply.append(char(b));
        }
        line.receive(reply);
    }
    clock.advance(100);
}

} // namespace korvanex::block_samples
