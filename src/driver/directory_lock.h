// One run at a time in a directory: an exclusive advisory lock on the
// directory itself (no lock file is left behind), held until the run ends.
#pragma once

inline constexpr char WaitingForDirectoryLine[] = "seminar: waiting for another run in this directory to end\n";

// Locks the current directory, saying once on standard error when another
// run holds it and then waiting for it. Returns the descriptor that holds
// the lock, or -1 where the file system gives no lock (the run goes on
// unlocked). The end of the process releases the lock as well.
int LockCurrentDirectory();
void UnlockDirectory(int descriptor);
