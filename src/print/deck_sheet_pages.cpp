/*
 * Splits the entries into pages by how many heat forms fit a page and how many lanes each form
 * has.
 */
#include "print/deck_sheet_pages.h"

namespace print {

int deckHeatFormsPerPage(int lanes) { return lanes > 0 ? 60 / (lanes + 2) : 0; }

std::vector<DeckPage> deckPages(int entries, int lanes)
{
    std::vector<DeckPage> pages;
    const int capacity = lanes * deckHeatFormsPerPage(lanes);
    if (entries <= 0 || capacity <= 0)
        return pages;
    int heat = 1;
    for (int first = 1; first <= entries; first += capacity) {
        // With 8 lanes a page takes 6 forms, 48 entries; of 50 entries, page two gets 2, starting
        // at entry 49 with one form, heat 7.
        const int count = entries - first + 1 < capacity ? entries - first + 1 : capacity;
        const int forms = (count + lanes - 1) / lanes;
        pages.push_back({first, count, heat, forms});
        heat += forms;
    }
    return pages;
}

} // namespace print
