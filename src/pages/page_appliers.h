#pragma once
// Fills the pages from the parameter blocks the receiver has just stored: every byte to its
// control, page field and read-out, in block order. Appliers only fill the window: setting a
// control from code raises nothing, and the band echoes queue nothing, so no request leaves
// while a block is applied.

#include "link/block_appliers.h"

#include "core/band.h"

#include <span>
#include <vector>

class QString;

namespace korvanex {

class PageSet;
class Prompter;

namespace link {
class LinkEngine;
}

// Sets the bands of equaliser `graph` (1..7): strip values first, then the graph from what the
// strip reports back, its band events echoes that queue nothing. Blocks and parameter files
// both set bands this way.
void applyEqSection(PageSet& pages, int graph, std::span<const Band> bands);

class PageAppliers : public link::BlockAppliers {
public:
    PageAppliers(PageSet& pages, link::LinkEngine& link, Prompter& prompter);

    void Music_Data() override;
    void Mic_Data() override;
    void EFF_Data() override;
    void MicB_Data() override;
    void set_Data() override;

private:
    // A block's bands, but for the gains of an equaliser whose reset waits for the link: the
    // unit takes the block first and then the reset, so the pages show what it will hold.
    void applyEqSection(int graph, std::vector<Band> bands);
    void applyMic(std::span<const QString> block, bool micB);

    PageSet& pages_;
    link::LinkEngine& link_;
    Prompter& prompter_;
};

} // namespace korvanex
