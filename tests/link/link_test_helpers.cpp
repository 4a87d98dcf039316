/*
 * Provides test doubles for the link engine. ScriptedLine logs each port call, timestamps writes
 * from the fake clock, and delivers fed bytes through its receive callback at once. Rig builds the
 * engine on that line, the fake clock, a connect bar, a recording prompter and recording appliers.
 * Tests call nextWrite to run the clock until the engine writes, then feed a reply; connect and
 * disconnect script these exchanges in order.
 */
#include "link_test_helpers.h"

#include "link/step_table.h"

namespace korvanex::link::testing {

QByteArray hex(const char* spaced) {
    // Spaces are removed so fromHex sees an unbroken digit string; "A5 67" becomes two bytes.
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

bool ScriptedLine::setSettings(const QString& settings) {
    settings_ = settings;
    log << QStringLiteral("setSettings ") + settings;
    return true;
}

void ScriptedLine::setCommPort(const QString& portName) {
    port_ = portName;
    log << QStringLiteral("setCommPort ") + portName;
}

SerialLine::OpenResult ScriptedLine::Open() {
    ++opens;
    log << QStringLiteral("open");
    // Only an Opened result marks the port open; Output and feed refuse bytes otherwise.
    open_ = nextOpen == OpenResult::Opened;
    return nextOpen;
}

void ScriptedLine::ClearOutBuffer() {
    ++outClears;
    log << QStringLiteral("clear out");
}

void ScriptedLine::Flush() {
    ++flushes;
    log << QStringLiteral("flush");
}

void ScriptedLine::Close() {
    log << QStringLiteral("close");
    open_ = false;
    inbox_.clear();
}

bool ScriptedLine::Output(const QByteArray& bytes) {
    // A refused write is neither logged nor recorded, so log and writes show only accepted bytes.
    if (!open_ || failWrites) {
        return false;
    }
    log << QStringLiteral("write");
    writes.push_back({clock_.now(), bytes});
    return true;
}

QByteArray ScriptedLine::Input() {
    QByteArray bytes;
    // Swapping drains the inbox, so each queued byte is returned by exactly one Input call.
    bytes.swap(inbox_);
    return bytes;
}

void ScriptedLine::ClearInBuffer() {
    ++inClears;
    log << QStringLiteral("clear in");
    inbox_.clear();
}

void ScriptedLine::feed(const QByteArray& bytes) {
    // Bytes fed to a closed port are dropped and no receive event fires.
    if (!open_) {
        return;
    }
    inbox_ += bytes;
    if (OnComm) {
        OnComm();
    }
}

void ScriptedLine::unplug() {
    open_ = false;
    inbox_.clear();
    if (OnDeviceLost) {
        OnDeviceLost();
    }
}

// The lambda reads portFound on each call, so a test can change it between clicks.
Rig::Rig() : engine(line, bar, prompter, clock.factory(), [this] { return portFound; }) {
    engine.setAppliers(&appliers);
    engine.setClock(clock.monotonic());
    engine.setQuit([this](int code) { quits.push_back(code); });
}

std::vector<QByteArray> Rig::writtenSince(std::size_t from) const {
    std::vector<QByteArray> out;
    for (std::size_t i = from; i < line.writes.size(); ++i) {
        out.push_back(line.writes[i].bytes);
    }
    return out;
}

QByteArray Rig::nextWrite(std::int64_t limitMs) {
    const std::size_t before = line.writes.size();
    const std::int64_t end = clock.now() + limitMs;
    // The clock steps 1 ms at a time so timers fire in order; the result is empty if limitMs
    // passes without a write.
    while (line.writes.size() == before && clock.now() < end) {
        clock.advance(1);
    }
    return line.writes.size() > before ? line.writes.back().bytes : QByteArray();
}

void Rig::connect() {
    engine.mnulianji_Click();
    nextWrite();
    line.feed(hex("52 3A"));
    nextWrite();
    line.feed(hex("35 82 01 7F"));
    for (int block = 1; block <= 5; ++block) {
        nextWrite();
        line.feed(blockReply(block, blockSize(block)));
    }
}

void Rig::disconnect() {
    engine.mnutuoji_Click();
    nextWrite();
    line.feed(hex("52 3A"));
    nextWrite();
    line.feed(hex("35 82 01 00"));
}

QStringList Rig::boxTexts() const {
    QStringList texts;
    for (const auto& box : prompter.boxes) {
        texts << box.text;
    }
    return texts;
}

LinkStore request(int step) {
    return {.step = step};
}

LinkStore recall(int mode, int preset, int block) {
    return {.step = 52, .RecallMode = mode, .RecallPreset = preset, .NextBlock = block};
}

QByteArray blockReply(int block, int size, int first) {
    QByteArray reply;
    reply.append(char(0x10));
    reply.append(static_cast<char>(block));
    for (int i = 0; i < size; ++i) {
        // Values wrap at 0xFF; first 0xAB with size 10 ends at 0xB4.
        reply.append(static_cast<char>((first + i) & 0xFF));
    }
    return reply;
}

} // namespace korvanex::link::testing
