#pragma once
// The registers of affiliations, organisations and relay teams as the menus open them.

namespace teams {

// Gives the shell's screen table the openers of Form7, Form8 and Form57.
void registerScreens();

} // namespace teams
