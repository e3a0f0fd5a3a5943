// Meet set-up screens.
