// The association writer and eraser on a registry object whose root is HKEY_CLASSES_ROOT.
// A key is read with reading access and opened for writing only when a write to it is due,
// so a key that grants only reading stops nothing that it need not take; examining a missing
// key leaves an empty key. A default value that is no text names none of this program's file
// types. A key that cannot be opened for writing gets none of its writes, and values meant
// for it never land in another key.
#pragma once
#include <set>
#include <string>
#include "association_tables.h"
#include "registry.h"

namespace quorvan {

// The button's own extension (the first it claims) names the button's current type.
bool IsAssociated(forms::TRegistry& classes, ArchiveType type);

// Writes the ten file-type records, then claims the extensions of every type in `down` and
// releases those of the others that still name the type, button by button. The first write
// the registry refuses (a key that cannot be opened for writing is one) ends the writing:
// nothing after it is written. The result names the key under the root (a file type or an
// extension) that was refused; it is empty when everything was written.
std::string WriteAssociations(forms::TRegistry& classes, const std::string& programPath,
                              const std::set<ArchiveType>& down);

// Releases every extension that names a type of this or an earlier version and deletes
// those types' keys. A refused release ends it before any type's key is deleted; the result
// names that extension (empty when every release was written). Failed deletions are not told.
std::string EraseAssociations(forms::TRegistry& classes);

// Deletes HKEY_CURRENT_USER\Software\Velkor\Quorvan with everything below it; the Velkor key
// stays. `user` is switched to HKEY_CURRENT_USER.
void EraseSettingsTree(forms::TRegistry& user);

}  // namespace quorvan
