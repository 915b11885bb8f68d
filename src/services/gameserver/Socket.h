#pragma once
// The game server's realtime socket. The game makes one with its client and
// closes it when it quits; nothing connects it, so closing only marks it.
namespace services::gameserver {

class Socket {
public:
    explicit Socket(bool useMainThread) : m_useMainThread(useMainThread) {}

    bool IsConnected() const { return false; }
    bool IsClosed() const { return m_closed; }
    bool UsesMainThread() const { return m_useMainThread; }
    void Close() { m_closed = true; }

private:
    bool m_useMainThread;
    bool m_closed = false;
};

}  // namespace services::gameserver
