// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/mapped_log.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The mappings alive, where the SIGBUS handler finds them without taking a lock. A slot is
// claimed (taken) before its range is published, and its range withdrawn before it is unmapped.
struct Slot {
    std::atomic<bool> taken{false};
    std::atomic<const char*> begin{nullptr};
    std::atomic<size_t> length{0}; // rounded up to whole pages
    std::atomic<bool> vanished{false};
};
constexpr int kSlots = 256; // far more logs than the program ever holds at once
Slot g_slots[kSlots];

struct sigaction g_previousAction {};
std::once_flag g_handlerInstalled;

size_t pageSize()
{
    static const size_t size = size_t(::sysconf(_SC_PAGESIZE));
    return size;
}

// A read from a page whose file was cut off: zero pages go in its place up to the mapping's end,
// and the read is done again. Anything else goes on to the handler that was there before.
void onBusError(int signal, siginfo_t* info, void* context)
{
    const int savedErrno = errno;
    const auto* address = static_cast<const char*>(info->si_addr);
    for (Slot& slot : g_slots) {
        const char* begin = slot.begin.load(std::memory_order_acquire);
        const size_t length = slot.length.load(std::memory_order_acquire);
        if (!begin || address < begin || address >= begin + length)
            continue;
        const size_t page = pageSize();
        char* from = const_cast<char*>(begin) + size_t(address - begin) / page * page;
        const size_t rest = size_t(begin + length - from);
        if (::mmap(from, rest, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
            slot.vanished.store(true, std::memory_order_release);
            errno = savedErrno;
            return;
        }
        break;
    }
    errno = savedErrno;
    if ((g_previousAction.sa_flags & SA_SIGINFO) && g_previousAction.sa_sigaction) {
        g_previousAction.sa_sigaction(signal, info, context);
    } else if (g_previousAction.sa_handler != SIG_DFL && g_previousAction.sa_handler != SIG_IGN) {
        g_previousAction.sa_handler(signal);
    } else {
        // The default: the fault happens again on return, and ends the process as it would have.
        ::signal(SIGBUS, SIG_DFL);
    }
}

void installHandler()
{
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &g_previousAction);
}

} // namespace

std::shared_ptr<const MappedLog> MappedLog::map(int fd, qsizetype size)
{
    if (size <= 0)
        return nullptr;
    std::call_once(g_handlerInstalled, installHandler);
    int slot = 0;
    for (bool expected = false; slot < kSlots; ++slot, expected = false) {
        if (g_slots[slot].taken.compare_exchange_strong(expected, true))
            break;
    }
    if (slot == kSlots)
        return nullptr;
    void* data = ::mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (data == MAP_FAILED) {
        g_slots[slot].taken.store(false);
        return nullptr;
    }
    const size_t page = pageSize();
    Slot& entry = g_slots[slot];
    entry.vanished.store(false);
    entry.length.store((size_t(size) + page - 1) / page * page);
    entry.begin.store(static_cast<const char*>(data), std::memory_order_release);
    return std::shared_ptr<const MappedLog>(
        new MappedLog(static_cast<const char*>(data), size, slot));
}

MappedLog::MappedLog(const char* data, qsizetype size, int slot)
    : m_data(data)
    , m_size(size)
    , m_slot(slot)
{
}

MappedLog::~MappedLog()
{
    Slot& entry = g_slots[m_slot];
    entry.begin.store(nullptr, std::memory_order_release);
    ::munmap(const_cast<char*>(m_data), size_t(m_size));
    entry.taken.store(false, std::memory_order_release);
}

bool MappedLog::intact() const
{
    return !g_slots[m_slot].vanished.load(std::memory_order_acquire);
}

void MappedLog::letGo(qsizetype from, qsizetype to) const
{
    const qsizetype page = qsizetype(pageSize());
    from = std::max<qsizetype>(0, (from + page - 1) / page * page);
    // The last page, part of which lies beyond the file, goes with the rest.
    to = to >= m_size ? (m_size + page - 1) / page * page : to / page * page;
    if (from < to)
        ::madvise(const_cast<char*>(m_data) + from, size_t(to - from), MADV_DONTNEED);
}

void MappedLog::willNeed(qsizetype from, qsizetype to) const
{
    const qsizetype page = qsizetype(pageSize());
    from = std::max<qsizetype>(0, from / page * page);
    to = std::min(to, m_size);
    if (from < to)
        ::madvise(const_cast<char*>(m_data) + from, size_t(to - from), MADV_WILLNEED);
}

quint64 MappedLog::checksum(QByteArrayView bytes)
{
    // Four independent lanes of eight-byte words keep the multiplier busy. Each step (xor, rotate,
    // multiply by an odd number) undoes uniquely, so one changed word always changes its lane,
    // and the lanes are combined the same way.
    constexpr quint64 kOdd = 0x9E3779B97F4A7C15ull;
    constexpr quint64 kOther = 0xC2B2AE3D27D4EB4Full;
    quint64 lane[4] = {1, 2, 3, 4};
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    const auto step = [](quint64 value, quint64 word) {
        value ^= word;
        value = (value << 29) | (value >> 35);
        return value * kOdd;
    };
    for (; end - at >= 32; at += 32) {
        quint64 words[4];
        std::memcpy(words, at, sizeof words);
        for (int i = 0; i < 4; ++i)
            lane[i] = step(lane[i], words[i]);
    }
    for (int i = 0; end - at > 0; ++i, at += 8) {
        quint64 word = 0;
        std::memcpy(&word, at, size_t(std::min<qsizetype>(8, end - at)));
        lane[i] = step(lane[i], word);
    }
    quint64 sum = quint64(bytes.size());
    for (const quint64 value : lane)
        sum = step(sum, value) ^ kOther;
    return sum;
}
