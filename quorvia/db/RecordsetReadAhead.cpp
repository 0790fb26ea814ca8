// Reading rows a page at a time, and reading the next pages of a scan ahead.
#include "quorvia/db/RecordsetReadAhead.h"

#include "platform/db/DbError.h"
#include "platform/types/UsableCpus.h"

#include <algorithm>

using namespace recordset_detail;

// Reads the rows of count keys, one row for each key in the same order; the row of a key
// whose row is gone is not present. Keys that follow each other closely (a scan in the
// table's own order) are read as one range; others one by one through a list.
void RecordsetBase::readRows(const std::vector<Binding>& bindings, qv::Statement& rangeQuery, qv::Statement& listQuery,
                             const Bookmark* keys, std::size_t count, PackedRows& rows) {
    std::vector<std::pair<Bookmark, std::size_t>> wanted;
    wanted.reserve(count);
    for (std::size_t i = 0; i < count; ++i) wanted.emplace_back(keys[i], i);
    const bool ascending = std::is_sorted(wanted.begin(), wanted.end());
    const Bookmark low = wanted.front().first;
    const Bookmark high = wanted.back().first;
    qv::Statement* query = &listQuery;
    if (ascending && high - low < static_cast<Bookmark>(2 * PageRows)) {
        query = &rangeQuery;
        query->bind(1, low).bind(2, high);
    } else {
        for (std::size_t i = 0; i < PageRows; ++i) {
            if (i < count) {
                listQuery.bind(static_cast<int>(i + 1), keys[i]);
            } else {
                listQuery.bindNull(static_cast<int>(i + 1));
            }
        }
        std::sort(wanted.begin(), wanted.end());
    }

    rows.reset(count);
    PagePacker packer(bindings, rows);
    try {
        while (packer.step(*query)) {
            const Bookmark key = query->getInt64(0);
            const auto found = std::lower_bound(wanted.begin(), wanted.end(), std::make_pair(key, std::size_t{0}));
            if (found != wanted.end() && found->first == key) packer.keep(found->second);
        }
    } catch (...) {
        query->reset();
        throw;
    }
}

// Reads the page holding position: the rows after it when moving forward, the rows before it
// when moving back. A scan in order that goes on for a few pages with the file unchanged has
// its next pages read ahead (see ReadAhead); outside a transaction only, where this
// connection sees the same rows as any other.
void RecordsetBase::readPage(std::size_t position) {
    currentRow();   // made before its page goes
    std::size_t start = position;
    if (position < pageStart_) start = position + 1 >= PageRows ? position + 1 - PageRows : 0;
    const std::size_t count = std::min(PageRows, keys_.size() - start);
    const Bookmark* keys = keys_.data() + start;
    qv::Database& db = connection();

    const bool onward = start == nextPageStart_;
    std::optional<std::uint64_t> version;
    if (onward && !db.inTransaction()) version = db.contentVersion();
    if (readAhead_ && readAhead_->running()) {
        if (onward && version && *version == readAhead_->version()) {
            if (auto rows = readAhead_->take(start, keys, count)) {
                readAhead_->recycle(std::move(page_));
                page_ = std::move(*rows);
                pageStart_ = start;
                clearPageRows();
                nextPageStart_ = start + count;
                lastVersion_ = version;
                queueReadAhead();
                return;
            }
        } else if (onward) {
            stopReadAhead();
        }
    }
    quietPages_ = onward && version && lastVersion_ && *version == *lastVersion_ ? quietPages_ + 1 : 0;
    lastVersion_ = version;

    pageStart_ = start;
    try {
        if (!pageQueriesPrepared_) {
            listQuery_ = db.prepare(listSql_);
            rangeQuery_ = db.prepare(rangeSql_);
            pageQueriesPrepared_ = true;
        }
        readRows(bindings_, rangeQuery_, listQuery_, keys, count, page_);
        clearPageRows();
    } catch (...) {
        page_.reset(0);
        pageStart_ = 0;
        nextPageStart_ = 0;
        stopReadAhead();
        throw;
    }
    nextPageStart_ = start + count;
    if (!onward || !version) return;
    if (readAhead_ && readAhead_->running()) {
        // The workers' page was not at hand (not begun yet, failed, or read for other keys):
        // their run starts again after this page.
        readAhead_->begin(*version, nextPageStart_);
        queueReadAhead();
    } else if (quietPages_ >= QuietPagesBeforeReadAhead && keys_.size() - nextPageStart_ >= MinRowsToReadAhead) {
        startReadAhead(*version);
    }
}

void RecordsetBase::startReadAhead(std::uint64_t version) {
    if (readAheadRefused_) return;
    if (!readAhead_) {
        // One worker for each CPU the process may use, up to MaxReadAheadWorkers, and none with
        // a single one. On two CPUs, two workers scanned a million lines faster than four in 8 of
        // 11 alternated rounds (four take turns for a processor beside the recordset's own
        // thread); one alone took 2.1-3.0 s.
        const unsigned cpus = qv::usableCpuCount();
        const unsigned workers = cpus > 1 ? std::min(MaxReadAheadWorkers, cpus) : 0u;
        try {
            if (workers == 0) throw qv::DbError::fromCode(qv::DbError::ReservedError, {}, "one core only");
            qv::ReadOnlyPeer peer = connection().readOnlyPeer();
            // A reader that meets another program's lock gives up soon: the recordset then reads
            // that page itself, waiting as long as it always does, and closing never waits long.
            peer.setBusyTimeout(ReadAheadBusyTimeout);
            readAhead_ = std::make_unique<ReadAhead>(peer, bindings_, rangeSql_, listSql_, workers);
        } catch (const qv::DbError&) {
            readAheadRefused_ = true;
            return;
        }
    }
    if (!readAhead_->usable()) {
        readAhead_.reset();
        readAheadRefused_ = true;
        return;
    }
    readAhead_->begin(version, nextPageStart_);
    queueReadAhead();
}

// Keeps the pages after the current one queued, a few more than there are workers.
void RecordsetBase::queueReadAhead() {
    const std::size_t limit = std::min(keys_.size(), nextPageStart_ + ReadAheadPages * PageRows);
    for (std::size_t start = std::max(readAhead_->queuedEnd(), nextPageStart_); start < limit;) {
        const std::size_t count = std::min(PageRows, keys_.size() - start);
        readAhead_->enqueue(start, keys_.data() + start, count);
        start += count;
    }
}

void RecordsetBase::stopReadAhead() {
    if (readAhead_) readAhead_->end();
    quietPages_ = 0;
    lastVersion_.reset();
}

