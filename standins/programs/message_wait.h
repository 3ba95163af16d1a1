// Running the thread's messages as a library or plug-in that shows its progress or a dialog
// does, until the test releases it; shared by the archiver libraries and the plug-ins.
#pragma once

namespace record {

// RunMessagesUntil=<file name> (section of OwnName() in standin.ini): the thread's messages
// are run until that file lies beside the module; a call made from inside them may run the
// same way. A quit message ends the wait and is posted again for the caller's loop. Without
// the key nothing is run. True when messages were run.
bool RunMessagesUntilReleased();

}  // namespace record
