/* StoreKillShim: preloaded into the game (LD_PRELOAD) by the crash harness.
 * It watches the write, sync and rename calls that touch the profile's store
 * (the files whose path starts with STORE_SHIM_FILE: the database, its -wal
 * and -journal; the -shm index is left out, it is rebuilt on open) and:
 *
 *   STORE_SHIM_LOG=FILE       appends one line per call: "write", "sync" or "rename";
 *   STORE_SHIM_KILL_AT=N      raises SIGKILL just before the N-th call (from 1);
 *   STORE_SHIM_SNAPSHOTS=DIR  just before every sync (all of a save point's writes
 *                             are done) copies the database and its -wal to
 *                             DIR/<sync number>/: the save point a kill from then
 *                             on must leave.
 *
 * The game itself is not changed: the calls are the C library's, interposed. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static const char* watched_file(void) { return getenv("STORE_SHIM_FILE"); }

static int is_watched_path(const char* path) {
  const char* file = watched_file();
  if (!file || !path) return 0;
  size_t n = strlen(file);
  if (strncmp(path, file, n) != 0) return 0;
  return strcmp(path + n, "-shm") != 0;
}

static int is_watched_fd(int fd) {
  if (!watched_file()) return 0;
  char link[64], path[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return 0;
  path[n] = 0;
  return is_watched_path(path);
}

static ssize_t (*real_write)(int, const void*, size_t);

static void copy_file(const char* from, const char* to) {
  int in = open(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) return;
  int out = open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  char buffer[65536];
  ssize_t n;
  while (out >= 0 && (n = read(in, buffer, sizeof buffer)) > 0) real_write(out, buffer, (size_t)n);
  close(in);
  if (out >= 0) close(out);
}

static long calls, syncs;

static void snapshot(void) {
  const char* dir = getenv("STORE_SHIM_SNAPSHOTS");
  if (!dir) return;
  char folder[PATH_MAX], done[PATH_MAX], from[PATH_MAX], to[PATH_MAX];
  snprintf(folder, sizeof folder, "%s/copying", dir);
  snprintf(done, sizeof done, "%s/%ld", dir, syncs);
  mkdir(folder, 0755);
  const char* file = watched_file();
  const char* base = strrchr(file, '/') ? strrchr(file, '/') + 1 : file;
  snprintf(from, sizeof from, "%s", file);
  snprintf(to, sizeof to, "%s/%s", folder, base);
  copy_file(from, to);
  snprintf(from, sizeof from, "%s-wal", file);
  snprintf(to, sizeof to, "%s/%s-wal", folder, base);
  copy_file(from, to);
  rename(folder, done); /* whole or not at all, should a random kill come now */
}

/* Before the call: logged, and the process dies here when its number has come. */
static void before(const char* kind) {
  ++calls;
  const char* log = getenv("STORE_SHIM_LOG");
  if (log) {
    int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
      real_write(fd, kind, strlen(kind));
      real_write(fd, "\n", 1);
      close(fd);
    }
  }
  const char* at = getenv("STORE_SHIM_KILL_AT");
  if (at && atol(at) == calls) raise(SIGKILL);
}

#define REAL(name) \
  static __typeof__(name)* real_##name; \
  if (!real_##name) real_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

__attribute__((constructor)) static void init(void) {
  real_write = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
}

ssize_t write(int fd, const void* data, size_t size) {
  if (is_watched_fd(fd)) before("write");
  return real_write(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t at) {
  REAL(pwrite);
  if (is_watched_fd(fd)) before("write");
  return real_pwrite(fd, data, size, at);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t at) {
  REAL(pwrite64);
  if (is_watched_fd(fd)) before("write");
  return real_pwrite64(fd, data, size, at);
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
  REAL(writev);
  if (is_watched_fd(fd)) before("write");
  return real_writev(fd, parts, count);
}

int ftruncate(int fd, off_t size) {
  REAL(ftruncate);
  if (is_watched_fd(fd)) before("write");
  return real_ftruncate(fd, size);
}

int ftruncate64(int fd, off64_t size) {
  REAL(ftruncate64);
  if (is_watched_fd(fd)) before("write");
  return real_ftruncate64(fd, size);
}

static void before_sync(void) {
  ++syncs;
  snapshot();
  before("sync");
}

int fsync(int fd) {
  REAL(fsync);
  if (!is_watched_fd(fd)) return real_fsync(fd);
  before_sync();
  return real_fsync(fd);
}

int fdatasync(int fd) {
  REAL(fdatasync);
  if (!is_watched_fd(fd)) return real_fdatasync(fd);
  before_sync();
  return real_fdatasync(fd);
}

int rename(const char* from, const char* to) {
  REAL(rename);
  if (is_watched_path(from) || is_watched_path(to)) before("rename");
  return real_rename(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  REAL(renameat);
  if (is_watched_path(from) || is_watched_path(to)) before("rename");
  return real_renameat(fromDir, from, toDir, to);
}
