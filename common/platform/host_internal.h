// Pieces of the host layer shared between its files; not for use outside common/platform.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "common/platform/host.h"

namespace tav::host_internal {

// A host file on an open descriptor (taken over). Regular files opened for sequential
// writing (kCreate, kAppend) buffer their writes; everything else goes straight through.
std::unique_ptr<HostFile> make_fd_file(int fd, OpenMode mode);
// The buffer of a sequential file: a report of 100 MB takes a hundred writes, not 1,600,
// which cuts the kernel's time in the family group reports by a third.
inline constexpr size_t kFileBufferBytes = 1024 * 1024;

// The device "LPT1:" ... "COM2:" when `name` (blanks removed) is one, else empty.
std::string device_of(std::string_view dos_name);
// Opens a device as set by TAVRENNA_<DEVICE>.
Status open_device(const std::string& device, std::unique_ptr<HostFile>* out);

// Starts `argv[0]` (a path, or a name looked up on PATH when `search_path`) with argv and
// envp, never through a shell. stdin_fd/stdout_fd of -1 leave those inherited.
// Returns the child's pid, or -1 with errno set when the program could not be started.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            bool search_path, int stdin_fd, int stdout_fd, int stderr_fd);
// Waits for the child; its exit status, 128 + signal when killed.
int wait_child(pid_t pid);

// Splits on blanks (a command line without any shell quoting).
std::vector<std::string> split_blanks(const std::string& text);

}  // namespace tav::host_internal
