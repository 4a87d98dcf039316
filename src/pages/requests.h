#pragma once
// The one way a page handler leaves a request for the senders. A handler does its display work
// first, whatever the link; then, only while the link is up, it stores the step with the
// operands that name its control and carry its value. With the link down nothing is stored:
// during a connection the port is open and the connection's own link command or block read is
// pending.
//
// Everything goes through LinkEngine::store: a request made while another is pending waits in
// the engine's list and follows it.

#include "link/link_store.h"

namespace korvanex {

namespace link {
class LinkEngine;
}

class Requests {
public:
    explicit Requests(link::LinkEngine& link) : link_(link) {}

    // The serial port is open and the connect button's own enabled flag is off.
    bool LinkUp() const;

    // While the link is up: the step with the operands set in `with`, started at once or
    // waiting behind the pending request. Returns whether the link was up.
    bool request(int step, link::LinkStore with = {});

    // Stops the second sender. The engine offers its timers read-only; stopping one is what
    // its own handlers do too.
    void stopTimer3();

private:
    link::LinkEngine& link_;
};

} // namespace korvanex
