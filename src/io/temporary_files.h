// In: the paths of temporary files while they exist, and folders being
// filled with numbered files. Out: on SIGINT or SIGTERM those files are
// removed before the process ends as the signal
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

// Remembers a folder being filled with the files
// folder/<prefix><number><suffix>, the number 1, 2, ... written with at
// least `digits` digits (leading zeros). On a signal the files numbered 1 to
// the count last set are removed, then the folder itself when removeFolder.
// Returns the slot, or -1 when all slots are taken or a text is too long.
int RegisterNumberedFiles(const char* folder, const char* prefix, int digits, const char* suffix,
                          bool removeFolder);

// The numbered files of a slot that may exist now: 1 to count.
void SetNumberedFilesCount(int slot, int count);

// Forgets the folder of a slot RegisterNumberedFiles returned (-1 is
// ignored).
void UnregisterNumberedFiles(int slot);

}  // namespace isoshade
