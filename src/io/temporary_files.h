// In: the paths of temporary files while they exist. Out: on SIGINT or
// SIGTERM those files are removed before the process ends as the signal
// would end it, so an interrupted write leaves nothing behind.
#pragma once

namespace isoshade {

// Installs the handlers for SIGINT and SIGTERM (once; later calls do
// nothing). Until then registered files are only remembered.
void RemoveTemporaryFilesOnSignals();

// Remembers a temporary file; returns its slot, or -1 when all slots are
// taken (the file is then simply not removed on a signal).
int RegisterTemporaryFile(const char* path);

// Forgets the file of a slot RegisterTemporaryFile returned (-1 is ignored).
void UnregisterTemporaryFile(int slot);

}  // namespace isoshade
