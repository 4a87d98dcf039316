#pragma once
// A request as a handler stores it for the senders: the step to send and the operands it
// carries. LinkEngine::store tests the link, then starts the request at once or lets it wait
// in the list behind the one that is pending; the operands reach the link variables only when
// the request starts.

#include <optional>

namespace korvanex::link {

struct LinkStore {
    int step = 0;
    // Brace-initialised, so that designated initialisers may name only the fields they set.
    std::optional<int> StepValue{}, StepIndex{}, SaveModeIndex{}, RecallMode{}, RecallPreset{},
        NextBlock{};
};

} // namespace korvanex::link
