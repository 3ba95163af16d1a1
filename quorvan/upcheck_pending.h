// The update-checker record is left by the bindings; until they offer it, the start-up
// calls this placeholder, which leaves nothing.
#pragma once

void UpcheckRegister();
