// The pages of a long scan read ahead on worker threads, for RecordsetBase's own files only.
#pragma once

#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/RecordsetDetail.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace recordset_detail {

// A scan has its pages read ahead once it has read this many pages in order with the file
// unchanged and has at least MinRowsToReadAhead rows still to go: a screen's short list never
// starts the threads.
constexpr int QuietPagesBeforeReadAhead = 2;
constexpr std::size_t MinRowsToReadAhead = 8 * PageRows;
// Pages queued ahead of the current one, and the threads that read them.
constexpr std::size_t ReadAheadPages = 12;
constexpr unsigned MaxReadAheadWorkers = 4;
constexpr std::chrono::milliseconds ReadAheadBusyTimeout(200);

}  // namespace recordset_detail

// Pages of a scan read ahead by worker threads, each on a read-only connection of its own.
// The recordset asks for one page at a time, in order; a page nobody has begun yet is handed
// back for the recordset to read itself rather than waited for. A run of pages belongs to
// one content mark of the file: the recordset uses a page only while the file is unchanged
// since the run began, so a page read ahead holds exactly what reading it now would give.
class RecordsetBase::ReadAhead {
public:
    ReadAhead(const qv::ReadOnlyPeer& peer, const std::vector<Binding>& bindings, std::string rangeSql,
              std::string listSql, unsigned workers)
        : peer_(peer), bindings_(bindings), rangeSql_(std::move(rangeSql)), listSql_(std::move(listSql)),
          alive_(workers) {
        try {
            for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // Fewer threads than asked for still read ahead; none, and the recordset reads alone.
            std::lock_guard lock(mutex_);
            alive_ -= workers - static_cast<unsigned>(threads_.size());
        }
    }

    ~ReadAhead() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Whether any worker is, or may yet be, reading: none when no connection could be opened.
    bool usable() {
        std::lock_guard lock(mutex_);
        return alive_ > 0;
    }
    bool running() const { return running_; }
    std::uint64_t version() const { return version_; }
    std::size_t queuedEnd() const { return queuedEnd_; }

    // A new run of pages from start, for the file as it is at version.
    void begin(std::uint64_t version, std::size_t start) {
        end();
        running_ = true;
        version_ = version;
        queuedEnd_ = start;
    }

    // Drops the run: pages queued or read are let go, pages being read are dropped when done.
    void end() {
        running_ = false;
        std::lock_guard lock(mutex_);
        ++generation_;
        jobs_.clear();
        for (auto& [start, result] : results_) keepSpare(std::move(result.rows));
        results_.clear();
    }

    void enqueue(std::size_t start, const Bookmark* keys, std::size_t count) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(Job{start, std::vector<Bookmark>(keys, keys + count)});
        }
        queuedEnd_ = start + count;
        wake_.notify_one();
    }

    // The rows of the page at start, when a worker read them in this run for the same keys.
    std::optional<PackedRows> take(std::size_t start, const Bookmark* keys, std::size_t count) {
        std::unique_lock lock(mutex_);
        const auto queued =
            std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& job) { return job.start == start; });
        if (queued != jobs_.end()) {
            jobs_.erase(queued);
            return std::nullopt;
        }
        if (beingRead(start)) {
            // Asleep until the page is read, and the next one too when a worker is at it: one
            // wake-up for both, rather than one for each page while the workers are behind.
            awaited_ = {start};
            if (beingRead(start + count)) awaited_.push_back(start + count);
            done_.wait(lock, [&] { return awaitedRead(); });
            awaited_.clear();
        }
        // Pages before this one were passed by without being wanted.
        for (auto passed = results_.begin(); passed != results_.end() && passed->first < start;) {
            keepSpare(std::move(passed->second.rows));
            passed = results_.erase(passed);
        }
        const auto found = results_.find(start);
        if (found == results_.end()) return std::nullopt;
        Result result = std::move(found->second);
        results_.erase(found);
        if (!result.read || !std::equal(keys, keys + count, result.keys.begin(), result.keys.end())) {
            keepSpare(std::move(result.rows));
            return std::nullopt;
        }
        return std::move(result.rows);
    }

    // A page the recordset is done with, for a worker to read into again.
    void recycle(PackedRows&& rows) {
        if (rows.values.capacity() == 0) return;
        std::lock_guard lock(mutex_);
        keepSpare(std::move(rows));
    }

private:
    struct Job {
        std::size_t start;
        std::vector<Bookmark> keys;
    };
    struct Result {
        std::vector<Bookmark> keys;
        PackedRows rows;
        bool read = false;   // false: the worker failed; the recordset reads the page and meets the error itself
    };

    // Called with the mutex held.
    bool beingRead(std::size_t start) const {
        return std::find(reading_.begin(), reading_.end(), std::make_pair(generation_, start)) != reading_.end();
    }
    bool awaitedRead() const {
        return std::none_of(awaited_.begin(), awaited_.end(), [&](std::size_t start) { return beingRead(start); });
    }
    void keepSpare(PackedRows&& rows) {
        if (spare_.size() < SparePages) spare_.push_back(std::move(rows));
    }

    void work() {
        std::optional<qv::Database> database;
        qv::Statement rangeQuery;
        qv::Statement listQuery;
        try {
            database.emplace(peer_.open());
            rangeQuery = database->prepare(rangeSql_);
            listQuery = database->prepare(listSql_);
        } catch (...) {
            std::lock_guard lock(mutex_);
            --alive_;
            return;
        }
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return quit_ || !jobs_.empty(); });
            if (quit_) break;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            const std::uint64_t generation = generation_;
            reading_.emplace_back(generation, job.start);
            PackedRows rows;
            if (!spare_.empty()) {
                rows = std::move(spare_.back());
                spare_.pop_back();
            }
            lock.unlock();
            bool read = true;
            try {
                readRows(bindings_, rangeQuery, listQuery, job.keys.data(), job.keys.size(), rows);
            } catch (...) {
                read = false;
            }
            lock.lock();
            reading_.erase(std::find(reading_.begin(), reading_.end(), std::make_pair(generation, job.start)));
            if (generation == generation_) {
                results_[job.start] = Result{std::move(job.keys), std::move(rows), read};
            } else {
                keepSpare(std::move(rows));
            }
            if (!awaited_.empty() && awaitedRead()) done_.notify_all();
        }
    }

    static constexpr std::size_t SparePages = 8;

    const qv::ReadOnlyPeer peer_;
    const std::vector<Binding> bindings_;
    const std::string rangeSql_;
    const std::string listSql_;

    std::mutex mutex_;
    std::condition_variable wake_;   // a job was queued, or the workers are to stop
    std::condition_variable done_;   // the pages the recordset waits for are read
    std::deque<Job> jobs_;
    std::vector<std::pair<std::uint64_t, std::size_t>> reading_;   // generation and start of pages being read
    std::vector<std::size_t> awaited_;   // the pages the recordset waits for; empty when it does not
    std::map<std::size_t, Result> results_;
    std::vector<PackedRows> spare_;
    std::uint64_t generation_ = 0;
    unsigned alive_;
    bool quit_ = false;
    std::vector<std::thread> threads_;

    // The recordset's side only.
    bool running_ = false;
    std::uint64_t version_ = 0;
    std::size_t queuedEnd_ = 0;
};
