/*
 * Checks that WriteFileAtomically keeps the file already at a path when the body writing its
 * replacement fails. Each test has OldFile put "old" in keep.txt through that same function, then
 * starts a second write whose body outputs some text and either returns an error or throws.
 * Afterwards the content and the folder's list of names must be as before.
 */
#include "io/atomic_file_write.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "io/temp_folder.h"

namespace isoshade {
namespace {

// The file "keep.txt" holding "old", and its path.
std::string OldFile(TempFolder& folder) {
  const std::string path = folder.File("keep.txt");
  EXPECT_EQ(WriteFileAtomically(path,
                                [](std::FILE* f) {
                                  std::fputs("old", f);
                                  // The empty text reports success; the failing body below returns
                                  // its error here instead.
                                  return std::string();
                                }),
            "");
  return path;
}

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string content;
  std::getline(in, content);
  return content;
}

TEST(AtomicFileWrite, FailedBodyLeavesTheOldFileAndNoTemporary) {
  TempFolder folder;
  const std::string path = OldFile(folder);
  EXPECT_EQ(WriteFileAtomically(path,
                                [](std::FILE* f) {
                                  std::fputs("partial", f);
                                  return std::string("disk on fire");
                                }),
            "cannot write '" + path + "': disk on fire");
  EXPECT_EQ(FirstLine(path), "old");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"keep.txt"});
}

// A body that throws (memory that ran out while writing) leaves the old
// file and no temporary, and the exception reaches the caller.
TEST(AtomicFileWrite, BodyThatThrowsLeavesTheOldFileAndNoTemporary) {
  TempFolder folder;
  const std::string path = OldFile(folder);
  // The lambda names its return type because it has no return statement and would otherwise be
  // deduced to return void.
  EXPECT_THROW(WriteFileAtomically(path,
                                   [](std::FILE* f) -> std::string {
                                     std::fputs("partial", f);
                                     throw std::bad_alloc();
                                   }),
               std::bad_alloc);
  EXPECT_EQ(FirstLine(path), "old");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"keep.txt"});
}

}  // namespace
}  // namespace isoshade
