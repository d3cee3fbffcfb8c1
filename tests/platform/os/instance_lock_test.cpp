/*
 * Checks that one InstanceLock at a time holds a directory, across processes and within one.
 * Forked children act as other copies of the program and send their LockResult back as exit status
 * or through a pipe. The lock goes with release() or with the death of its process, while TRQ.LCK
 * stays on disk after a release, so the file's presence alone does not prove a holder.
 */
#include "platform/os/instance_lock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace trq::platform {
namespace {

using trq::testing::TempDir;

/// The lock a new process gets on `dir`: its result code as exit status.
LockResult try_in_child(const std::filesystem::path& dir) {
    pid_t pid = fork();
    if (pid == 0) {
        // _exit keeps the child out of the rest of the test run. An exit status carries eight
        // bits, so LockResult values must lie within 0 to 255 to survive the cast back.
        InstanceLock lock;
        ::_exit(static_cast<int>(lock.acquire(dir)));
    }
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    return static_cast<LockResult>(WEXITSTATUS(status));
}

TEST(InstanceLock, ASecondProcessIsRefusedWhileTheFirstHoldsIt) {
    TempDir t;
    InstanceLock lock;
    ASSERT_EQ(lock.acquire(t.path()), LockResult::Acquired);
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(std::filesystem::exists(t / "TRQ.LCK"));
    EXPECT_EQ(try_in_child(t.path()), LockResult::HeldByAnother);
    // Within one process, too, a second open of the file does not get it.
    InstanceLock second;
    EXPECT_EQ(second.acquire(t.path()), LockResult::HeldByAnother);
    EXPECT_FALSE(second.held());
    lock.release();
    EXPECT_EQ(try_in_child(t.path()), LockResult::Acquired);
    EXPECT_TRUE(std::filesystem::exists(t / "TRQ.LCK")) << "the lock file stays";
}

TEST(InstanceLock, TheNextCopyGetsItAtOnceWhenTheFirstDies) {
    TempDir t;
    // ready tells the parent that the child has tried the lock. Nothing is written to hold, and
    // the child keeps its write end open too, so its read blocks until the kill.
    int ready[2], hold[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(hold), 0);
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        InstanceLock lock;
        char c = static_cast<char>(lock.acquire(t.path()));
        (void)!write(ready[1], &c, 1);
        (void)!read(hold[0], &c, 1);   // holds the lock until killed
        ::_exit(0);
    }
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    ASSERT_EQ(static_cast<LockResult>(got), LockResult::Acquired);

    InstanceLock lock;
    EXPECT_EQ(lock.acquire(t.path()), LockResult::HeldByAnother);
    ASSERT_EQ(kill(first, SIGKILL), 0);
    int status = 0;
    // Waiting first makes sure the process is gone and its descriptors are closed; acquiring right
    // after kill() could still meet the old lock.
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_EQ(lock.acquire(t.path()), LockResult::Acquired) << "no wait after the holder died";
    for (int fd : {ready[0], ready[1], hold[0], hold[1]}) close(fd);
}

TEST(InstanceLock, FailsWhenTheFileCannotBeMade) {
    TempDir t;
    InstanceLock lock;
    // acquire() does not create a missing directory.
    EXPECT_EQ(lock.acquire(t / "semdir"), LockResult::Failed);
    EXPECT_EQ(lock.error(), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(lock.held());
}

}  // namespace
}  // namespace trq::platform
