#pragma once
// The pages of a deck-seeding sheet: a page lists as many entries as its heat forms have
// lanes (heat forms per page = 60 / (lanes + 2)); the last page has the forms its entries
// fill. Heats run on from page to page.

#include <vector>

namespace print {

struct DeckPage {
    int firstEntry; // 1-based running number of its first entry
    int entries;
    int firstHeat;  // running number of its first heat form
    int heatForms;
};

int deckHeatFormsPerPage(int lanes);

// The pages for the entries; none when there are no entries or no lanes.
std::vector<DeckPage> deckPages(int entries, int lanes);

} // namespace print
