#pragma once
// A random operator: from a seed, the hands of an operator and of a desktop on the windows of one
// of the two programs, each step drawn from a table of what they can do, and after each step the
// checks of what must always hold. The same seed walks the same way.

namespace screentest {

// Walks one seed in this process, printing each step as it is taken, and ends the process:
// 0 when every check held for `steps` steps, 1 at the first that did not (printed with the seed
// and the step). A crash ends it on the step printed last.
[[noreturn]] void walkRandomOperator(unsigned seed, int steps);

} // namespace screentest
