// In: the paths of temporary files while they exist, and folders being
// filled with numbered files. Out: on a signal that ends the program
// (SIGINT, SIGTERM, SIGHUP, SIGXCPU) those files are removed before the
// process ends as the signal would end it, so an interrupted write leaves
// nothing behind.
#pragma once

namespace isoshade {

// Installs the handlers for SIGINT, SIGTERM, SIGHUP and SIGXCPU (once;
// later calls do nothing); a SIGHUP the program was started with ignored
// (nohup) stays ignored. SIGXFSZ is ignored, so that
// a write past the file-size limit fails with a message, as a full disk
// does, instead of killing the program mid-write. Until the handlers are
// installed, registered files are only remembered.
void RemoveTemporaryFilesOnSignals();

// While one lives (on any thread), a signal that the handlers catch waits
// until it is gone: a step that must not stop half-way (putting finished
// frames in place) completes first. Then the signal's cleanup and end
// follow as usual, once the last that lives is gone.
class SignalsDeferred {
 public:
  SignalsDeferred();
  ~SignalsDeferred();
  SignalsDeferred(const SignalsDeferred&) = delete;
  SignalsDeferred& operator=(const SignalsDeferred&) = delete;
};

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
