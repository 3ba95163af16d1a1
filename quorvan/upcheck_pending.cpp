/*
 * An empty body, so the start-up call registers nothing.
 */
#include "upcheck_pending.h"

void UpcheckRegister() {}
