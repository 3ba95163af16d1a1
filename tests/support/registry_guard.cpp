#include "qvtest.h"

namespace qvtest {

RegistryGuard::RegistryGuard(const std::string& subKey) : subKey_(subKey) {
    RegDeleteTreeA(HKEY_CURRENT_USER, subKey_.c_str());
}

RegistryGuard::~RegistryGuard() { RegDeleteTreeA(HKEY_CURRENT_USER, subKey_.c_str()); }

}  // namespace qvtest
