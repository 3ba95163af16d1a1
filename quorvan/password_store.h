// The extraction password as the registry keeps it: protected for the current user with the
// platform's data protection, as REG_BINARY. An empty password is a value of no bytes; a
// text value of earlier versions is read as it stands.
#pragma once
#include <string>
#include "registry.h"

// A password goes into library commands as one blank-separated token in which double quotes
// group: a blank, a tab or a double quote in it would split the command or change it.
bool PasswordFitsCommand(const std::string& password);

// The protected bytes of a password; empty for an empty password (and when protection fails,
// so nothing readable is ever written).
std::string ProtectPassword(const std::string& password);
// The password of protected bytes; empty for no bytes and for bytes that do not decrypt.
std::string UnprotectPassword(const std::string& bytes);

// Reads the value `name` of the registry's current key: text as it stands, binary through
// UnprotectPassword; another type raises the registry's type error.
std::string ReadStoredPassword(const forms::TRegistry& registry, const std::string& name);
void WriteStoredPassword(forms::TRegistry& registry, const std::string& name, const std::string& password);
