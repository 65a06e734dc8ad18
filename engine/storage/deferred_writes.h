// DeferredWrites: the files the game rewrites often (the preference store, record lists), written
// once per frame and off the game thread.
//
// Why: one atomic write costs 1 to 5 ms here (two fsyncs), and opening the sign alone asked for
// two in one frame. A source asks for a write as often as it likes; at the frame's end (the
// world's frame-end hook) every source that asked gives its contents once, and one writer thread
// writes them, in the order asked, each through the same atomic steps as AtomicWriteFile.
//
// Guarantees:
//   - Order: writes to one path land in the order their contents were taken; a newer contents for
//     a path still waiting replaces the older (the older would be overwritten unseen anyway).
//   - Pause and quit wait: after app pause or quit has reached every component, every request is
//     taken and the thread is waited for, so a paused app that the system ends has lost nothing.
//   - Read your writes: ReadTextFile and ReadRegularFile of a path first finish what is asked or
//     waiting for it, so a reader in this process never sees an older file than was asked.
//   - Failures are told on the game thread, at the next frame's end or wait: the error is logged
//     as AtomicWriteFile logs it, SaveFailures is told, and the source hears OnWriteFailed (the
//     preference store keeps its changes pending, so the next flush tries again).
//   - Withdraw drops a source's request and waits for its writes under way, so the source can
//     write at once itself (pause, quit, its destructor) without an older write landing later.
// The game thread is the one that asks; the writer thread only writes files.
#pragma once

#include <string>

namespace engine {

class DeferredWrites {
  public:
    class Source {
      public:
        virtual ~Source() = default;
        // The file this source writes.
        virtual const std::string& DeferredPath() const = 0;
        // The contents to write now; called on the game thread when the write is taken.
        virtual std::string TakeContents() = 0;
        // The write of contents taken earlier failed (already logged and reported).
        virtual void OnWriteFailed() {}
        // The write of contents taken earlier is on disk.
        virtual void OnWritten() {}
    };

    // `source` is written at the frame's end (once however often it asks).
    static void Request(Source& source);
    // Drops the source's request (its contents are not taken), waits until its path has no write
    // waiting or under way, and tells the outcomes so far. A source withdraws in its destructor.
    static void Withdraw(Source& source);

    // Takes every request and hands it to the writer; with `wait`, returns once all are on disk.
    // The world calls it at each frame's end (no wait) and after pause and quit (wait).
    static void Settle(bool wait);
    // Finishes every write asked or waiting for `path` (before reading it).
    static void FinishWritesTo(const std::string& path);
    // Writes asked, taken or being written.
    static bool Idle();

    // Benchmarks only: every request writes at once on the game thread, as flushes did before
    // they were coalesced, so one binary measures both.
    static void SetWriteAtOnce(bool atOnce);
};

}  // namespace engine
