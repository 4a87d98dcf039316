// The request list of the link engine: what handlers store goes out one request at a time, in
// the order of each control's first change since it was last sent.

#include "link/link_engine.h"

#include "core/messages.h"

namespace korvanex::link {

namespace {

// The same control: the same step and the same naming operand.
bool sameRequest(const LinkStore& a, const LinkStore& b) {
    if (a.step != b.step) {
        return false;
    }
    switch (requestNaming(a.step)) {
    case Naming::Step:
        return true;
    case Naming::StepIndex:
        return a.StepIndex == b.StepIndex;
    case Naming::StepValue:
        return a.StepValue == b.StepValue;
    case Naming::RecallMode:
        return a.RecallMode == b.RecallMode;
    }
    return false;
}

// The later store's operands win; one it leaves unset (a recall's preset outside its list)
// keeps the earlier value.
void update(LinkStore& request, const LinkStore& later) {
    for (auto field : {&LinkStore::StepValue, &LinkStore::StepIndex, &LinkStore::SaveModeIndex,
                       &LinkStore::RecallMode, &LinkStore::RecallPreset, &LinkStore::NextBlock}) {
        if (later.*field) {
            request.*field = later.*field;
        }
    }
}

} // namespace

bool LinkEngine::store(const LinkStore& s) {
    if (!LinkUp()) {
        return false;
    }
    if (current_ || answerDue()) {
        enqueue(s);
    } else {
        startRequest(s);
    }
    return true;
}

std::vector<LinkStore> LinkEngine::pendingRequests() const {
    std::vector<LinkStore> all;
    if (current_) {
        all.push_back(*current_);
    }
    all.insert(all.end(), waiting_.begin(), waiting_.end());
    return all;
}

bool LinkEngine::answerDue() const {
    return phase_ == Phase::Awaiting || phase_ == Phase::Gathering || phase_ == Phase::Judging;
}

void LinkEngine::enqueue(const LinkStore& s) {
    // The pending request not yet written (or written again at its next tick, its window over)
    // goes out with the latest value anyway; once written and awaited, a change of the same
    // control must follow it.
    if (current_ && sameRequest(*current_, s) && !answerDue()) {
        update(*current_, s);
        setOperands(*current_); // its sender already runs
        return;
    }
    for (LinkStore& waiting : waiting_) {
        if (sameRequest(waiting, s)) {
            update(waiting, s);
            return;
        }
    }
    waiting_.push_back(s);
}

void LinkEngine::startRequest(const LinkStore& s) {
    current_ = s;
    // Every request gets its own 21 ticks: the one before it was answered or gave up.
    ReplyWaitCount = 0;
    setOperands(s);
    // A recall or a download holds the unit not ready until its end.
    if (recallOrDownloadPending()) {
        DeviceReady = false;
    }
    if (PendingStep == 1) {
        // A disconnection starts with the probe, as a connection does.
        timer1_->setEnabled(true);
    } else {
        enableOwner(PendingStep);
    }
}

void LinkEngine::setOperands(const LinkStore& s) {
    auto set = [](int& field, const std::optional<int>& value) {
        if (value) {
            field = *value;
        }
    };
    set(StepValue, s.StepValue);
    set(StepIndex, s.StepIndex);
    set(SaveModeIndex, s.SaveModeIndex);
    set(RecallMode, s.RecallMode);
    set(RecallPreset, s.RecallPreset);
    set(NextBlock, s.NextBlock);
    PendingStep = s.step;
}

void LinkEngine::endRequest() {
    if (!current_) {
        return;
    }
    // Left cleared, DeviceReady would tell that a recall or download still runs.
    if (recallOrDownloadPending() && LinkUp()) {
        DeviceReady = true;
    }
    current_.reset();
}

void LinkEngine::startNext() {
    while (!current_ && !waiting_.empty()) {
        const LinkStore next = waiting_.front();
        waiting_.pop_front();
        if (LinkUp()) {
            startRequest(next);
        }
    }
    if (!current_) {
        unansweredBefore_ = false;
    }
}

void LinkEngine::unanswered(const char* text, const char* title, BoxIcon icon) {
    if (unansweredBefore_) {
        waiting_.clear();
        return;
    }
    unansweredBefore_ = true;
    // The request ends after the box: what is stored under it waits behind it, and a late
    // answer under it is dropped, as under a judgement's box.
    phase_ = Phase::Judging;
    prompter_.show(msg::text(text), msg::text(title), icon);
    if (phase_ == Phase::Judging) {
        phase_ = Phase::Idle;
    }
}

} // namespace korvanex::link
