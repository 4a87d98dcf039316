/*
 * Hands page requests to the link engine, stamping each stored request with its step.
 */
#include "pages/requests.h"

#include "link/link_engine.h"

namespace korvanex {

bool Requests::LinkUp() const {
    return link_.LinkUp();
}

bool Requests::request(int step, link::LinkStore with) {
    // Any step already set in `with` is overwritten, so callers supply only the operands.
    with.step = step;
    return link_.store(with);
}

void Requests::stopTimer3() {
    link_.DisableTimer3();
}

} // namespace korvanex
