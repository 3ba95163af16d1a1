/*
 * Splits the version at 100 and pads the minor part to two digits.
 */
#include "library_label.h"

std::string LibraryVersionLabel(unsigned version) {
    const unsigned minor = version % 100;
    return " Ver." + std::to_string(version / 100) + "." + (minor < 10 ? "0" : "") + std::to_string(minor);
}
