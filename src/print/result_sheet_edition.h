#pragma once
// The result sheets in programme form print on the booklet's pages: the eight-heat and the
// ten-heat edition are the booklet's with their own screen, footer and failure handling.

#include "print/booklet_edition.h"

namespace print::booklet {

const Edition& eightHeatResultEdition(); // Form33
const Edition& tenHeatResultEdition();   // Form76

} // namespace print::booklet
