#pragma once
// The shared text, number and field conversions the set-up rules use.

#include "common/byte_text.h"
#include "common/conversion.h"
