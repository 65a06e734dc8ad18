// [SECTION] Writer thread   [SECTION] Game thread
#include "engine/storage/deferred_writes.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/files.h"

namespace engine {
namespace {

struct Job {
    std::string path;
    std::string contents;
    DeferredWrites::Source* source = nullptr;
};

struct Outcome {
    std::string path;
    std::string reason;  // empty: written
    std::string warning;
    DeferredWrites::Source* source = nullptr;
};

// What the two threads share; every field under `lock`.
struct Shared {
    std::mutex lock;
    std::condition_variable workArrived;
    std::condition_variable workDone;
    std::deque<Job> waiting;
    std::string writingPath;  // the write under way, empty when none
    bool writing = false;
    std::vector<Outcome> outcomes;
    bool threadStarted = false;
};

// Made once and never destroyed: the writer thread and the stores' destructors at exit may
// outlive every other static.
Shared* shared = new Shared();
// Sources that asked this frame, in the order they asked (game thread only).
std::vector<DeferredWrites::Source*>& Requested() {
    static auto* requested = new std::vector<DeferredWrites::Source*>();
    return *requested;
}
// Set once anything was asked, so reads before that cost nothing.
bool everUsed = false;
bool writeAtOnce = false;

// ---------------------------------------------------------------- [SECTION] Writer thread

void WriterLoop(Shared* state) {
    std::unique_lock<std::mutex> hold(state->lock);
    for (;;) {
        state->workArrived.wait(hold, [state] { return !state->waiting.empty(); });
        Job job = std::move(state->waiting.front());
        state->waiting.pop_front();
        state->writing = true;
        state->writingPath = job.path;
        hold.unlock();
        Outcome outcome;
        outcome.path = job.path;
        outcome.source = job.source;
        std::string reason;
        if (!WriteFileAtomically(job.path, job.contents, reason, outcome.warning)) {
            outcome.reason = reason.empty() ? "it could not be written" : reason;
        }
        hold.lock();
        state->outcomes.push_back(std::move(outcome));
        state->writing = false;
        state->writingPath.clear();
        state->workDone.notify_all();
    }
}

// A child made by fork has no writer thread and may have copied the lock held: it starts afresh
// (the old state is left, never touched again).
void AfterForkInChild() {
    shared = new Shared();
}

void Enqueue(DeferredWrites::Source& source) {
    Job job{source.DeferredPath(), source.TakeContents(), &source};
    std::lock_guard<std::mutex> hold(shared->lock);
    if (!shared->threadStarted) {
        static const bool registered = [] {
            return ::pthread_atfork(nullptr, nullptr, AfterForkInChild) == 0;
        }();
        (void)registered;
        std::thread(WriterLoop, shared).detach();
        shared->threadStarted = true;
    }
    // A newer contents replaces one not yet started: writing the older first would only be undone.
    for (Job& queued : shared->waiting) {
        if (queued.path == job.path) {
            queued = std::move(job);
            return;
        }
    }
    shared->waiting.push_back(std::move(job));
    shared->workArrived.notify_one();
}

bool PathBusy(const Shared& state, const std::string& path) {
    if (state.writing && state.writingPath == path) return true;
    return std::any_of(state.waiting.begin(), state.waiting.end(),
                       [&path](const Job& job) { return job.path == path; });
}

void WaitForWriter(const std::function<bool(const Shared&)>& finished) {
    std::unique_lock<std::mutex> hold(shared->lock);
    shared->workDone.wait(hold, [&finished] { return finished(*shared); });
}

// Logs and reports the outcomes of finished writes, on the game thread.
void TellOutcomes() {
    std::vector<Outcome> finished;
    {
        std::lock_guard<std::mutex> hold(shared->lock);
        finished.swap(shared->outcomes);
    }
    for (const Outcome& outcome : finished) {
        if (outcome.reason.empty()) {
            if (!outcome.warning.empty()) Log::Warning(outcome.warning);
            SaveFailures::ReportSuccess(outcome.path);
            if (outcome.source) outcome.source->OnWritten();
            continue;
        }
        Log::Error("Could not save \"" + outcome.path + "\": " + outcome.reason +
                   "; the previous file is kept");
        SaveFailures::Report(outcome.path, outcome.reason);
        if (outcome.source) outcome.source->OnWriteFailed();
    }
}

void FrameEndHook(bool mustFinish) {
    DeferredWrites::Settle(mustFinish);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Game thread

void DeferredWrites::Request(Source& source) {
    if (writeAtOnce) {
        Withdraw(source);
        const std::string path = source.DeferredPath();
        if (AtomicWriteFile(path, source.TakeContents())) {
            source.OnWritten();
        } else {
            source.OnWriteFailed();
        }
        return;
    }
    if (!everUsed) {
        World::AddFrameEndHook(&FrameEndHook);
        everUsed = true;
    }
    std::vector<Source*>& requested = Requested();
    if (std::find(requested.begin(), requested.end(), &source) == requested.end())
        requested.push_back(&source);
}

void DeferredWrites::Withdraw(Source& source) {
    std::vector<Source*>& requested = Requested();
    std::erase(requested, &source);
    if (!everUsed) return;
    const std::string path = source.DeferredPath();
    WaitForWriter([&path](const Shared& state) { return !PathBusy(state, path); });
    TellOutcomes();
    // Outcomes of this source still to come cannot be, since its path is idle; none refers to it.
}

void DeferredWrites::Settle(bool wait) {
    if (!everUsed) return;
    // Taken in the order asked; a source asking again from inside TakeContents waits a frame. The
    // two lists trade buffers, so a frame that writes allocates nothing once both have grown.
    static auto* taking = new std::vector<Source*>();
    taking->swap(Requested());
    for (Source* source : *taking) Enqueue(*source);
    taking->clear();
    if (wait) WaitForWriter([](const Shared& state) { return state.waiting.empty() && !state.writing; });
    TellOutcomes();
}

void DeferredWrites::FinishWritesTo(const std::string& path) {
    if (!everUsed) return;
    std::vector<Source*>& requested = Requested();
    for (size_t i = 0; i < requested.size();) {
        if (requested[i]->DeferredPath() == path) {
            Source* source = requested[i];
            requested.erase(requested.begin() + static_cast<std::ptrdiff_t>(i));
            Enqueue(*source);
        } else {
            ++i;
        }
    }
    WaitForWriter([&path](const Shared& state) { return !PathBusy(state, path); });
}

void DeferredWrites::SetWriteAtOnce(bool atOnce) {
    if (atOnce) Settle(true);
    writeAtOnce = atOnce;
}

bool DeferredWrites::Idle() {
    if (!Requested().empty()) return false;
    std::lock_guard<std::mutex> hold(shared->lock);
    return shared->waiting.empty() && !shared->writing;
}

}  // namespace engine
