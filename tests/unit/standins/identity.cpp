// The test program links the stand-ins' code as if it were a library of no known name.
#include "library.h"
namespace standin {
extern const char kLibraryFile[] = "STANDINS_TESTS.EXE";
}
