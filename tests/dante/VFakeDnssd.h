#pragma once

// A scripted DNS-SD client for the browser's tests and benchmark. Every reference owns a pipe, so that it has
// a real socket-like descriptor that turns readable while an answer is pending, as the host's service does;
// process_result delivers one pending answer. It records every browse, resolve, record query and reconfirmation
// asked of it.
// A test thread may script answers while a browse thread takes them: every operation holds one lock (recursive,
// since answers call back into the browser, which calls the client again).

#include "dante/lib/browse/db_dnssd.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

struct VFakeDnssdRef : db_dnssd_ref
{
    bool isBrowse = false;
    bool isQuery = false;
    std::string type;
    std::string name;
    uint32_t interfaceIndex = 0;
    db_dnssd_browse_reply browseReply = nullptr;
    db_dnssd_resolve_reply resolveReply = nullptr;
    db_dnssd_query_reply queryReply = nullptr;
    uint16_t recordType = 0;
    uint16_t recordClass = 0;
    void* context = nullptr;
    int pipeEnds[2] { -1, -1 };
    std::deque<std::function<void(VFakeDnssdRef*)>> pending;
};

/** A TXT record from its strings ("key=value" or "key"). */
inline std::vector<unsigned char> vmakeTxt(std::initializer_list<std::string> strings)
{
    std::vector<unsigned char> record;
    for (const auto& text : strings)
    {
        record.push_back(static_cast<unsigned char>(text.size()));
        record.insert(record.end(), text.begin(), text.end());
    }
    return record;
}

class VFakeDnssd : public db_dnssd
{
public:
    ~VFakeDnssd() override
    {
        for (auto* ref : live)
            closeRef(ref);
    }

    db_dnssd_error browse(db_dnssd_ref** ref, uint32_t flags, uint32_t interfaceIndex, const char* type, const char*,
                          db_dnssd_browse_reply reply, void* context) override
    {
        const std::lock_guard<std::recursive_mutex> hold(lock);
        flagsSeen.push_back(flags);
        if (failBrowse)
            return -65537;
        auto* made = makeRef();
        made->isBrowse = true;
        made->type = type;
        made->interfaceIndex = interfaceIndex;
        made->browseReply = reply;
        made->context = context;
        *ref = made;
        return 0;
    }

    db_dnssd_error resolve(db_dnssd_ref** ref, uint32_t flags, uint32_t interfaceIndex, const char* name,
                           const char* type, const char*, db_dnssd_resolve_reply reply, void* context) override
    {
        const std::lock_guard<std::recursive_mutex> hold(lock);
        flagsSeen.push_back(flags);
        auto* made = makeRef();
        made->type = type;
        made->name = name;
        made->interfaceIndex = interfaceIndex;
        made->resolveReply = reply;
        made->context = context;
        ++resolveCount;
        *ref = made;
        if (onResolve)
            onResolve(*this, made);
        return 0;
    }

    db_dnssd_error query_record(db_dnssd_ref** ref, uint32_t flags, uint32_t interfaceIndex, const char* fullName,
                                uint16_t recordType, uint16_t recordClass, db_dnssd_query_reply reply,
                                void* context) override
    {
        const std::lock_guard<std::recursive_mutex> hold(lock);
        flagsSeen.push_back(flags);
        auto* made = makeRef();
        made->isQuery = true;
        made->name = fullName;
        made->interfaceIndex = interfaceIndex;
        made->recordType = recordType;
        made->recordClass = recordClass;
        made->queryReply = reply;
        made->context = context;
        ++queryCount;
        *ref = made;
        return 0;
    }

    int sock_fd(db_dnssd_ref* ref) override { return static_cast<VFakeDnssdRef*>(ref)->pipeEnds[0]; }

    db_dnssd_error process_result(db_dnssd_ref* baseRef) override
    {
        const std::lock_guard<std::recursive_mutex> hold(lock);
        auto* ref = static_cast<VFakeDnssdRef*>(baseRef);
        if (ref->pending.empty())
            return 0;
        char byte = 0;
        [[maybe_unused]] auto readCount = ::read(ref->pipeEnds[0], &byte, 1);
        auto answer = std::move(ref->pending.front());
        ref->pending.pop_front();
        answer(ref);
        return 0;
    }

    void deallocate(db_dnssd_ref* baseRef) override
    {
        const std::lock_guard<std::recursive_mutex> hold(lock);
        auto* ref = static_cast<VFakeDnssdRef*>(baseRef);
        std::erase(live, ref);
        closeRef(ref);
    }

    db_dnssd_error reconfirm_record(uint32_t, uint32_t, const char* fullName, uint16_t, uint16_t, uint16_t,
                                    const void*) override
    {
        const std::lock_guard<std::recursive_mutex> hold(lock);
        reconfirmed.push_back(fullName);
        return 0;
    }

    int construct_full_name(char* fullName, const char* service, const char* type, const char* domain) override
    {
        std::snprintf(fullName, DB_DNSSD_FULL_NAME_SIZE, "%s.%s%s.", service, type, domain);
        return 0;
    }

    // --- scripting ----------------------------------------------------------------------------------------
    VFakeDnssdRef* browseOf(const std::string& type) const
    {
        const std::lock_guard<std::recursive_mutex> hold(lock);
        for (auto* ref : live)
            if (ref->isBrowse && ref->type == type)
                return ref;
        return nullptr;
    }

    /** The live resolves of an instance, oldest first. */
    std::vector<VFakeDnssdRef*> resolvesOf(const std::string& name) const
    {
        const std::lock_guard<std::recursive_mutex> hold(lock);
        std::vector<VFakeDnssdRef*> found;
        for (auto* ref : live)
            if (!ref->isBrowse && !ref->isQuery && ref->name == name)
                found.push_back(ref);
        return found;
    }

    /** The live record queries of a host name, oldest first. */
    std::vector<VFakeDnssdRef*> queriesOf(const std::string& name) const
    {
        const std::lock_guard<std::recursive_mutex> hold(lock);
        std::vector<VFakeDnssdRef*> found;
        for (auto* ref : live)
            if (ref->isQuery && ref->name == name)
                found.push_back(ref);
        return found;
    }

    /** Every live operation: browses, resolves and queries. */
    size_t liveCount() const
    {
        const std::lock_guard<std::recursive_mutex> hold(lock);
        return live.size();
    }

    int liveResolveCount() const
    {
        const std::lock_guard<std::recursive_mutex> hold(lock);
        int count = 0;
        for (auto* ref : live)
            count += ref->isBrowse || ref->isQuery ? 0 : 1;
        return count;
    }

    /** An instance appears (add) or goes away on the browse of its type. */
    bool advertise(const std::string& type, const std::string& name, uint32_t interfaceIndex, bool add = true)
    {
        const std::lock_guard<std::recursive_mutex> hold(lock);
        auto* ref = browseOf(type);
        if (ref == nullptr)
            return false;
        queue(ref, [=](VFakeDnssdRef* browseRef) {
            browseRef->browseReply(browseRef, add ? DB_DNSSD_FLAG_ADD : 0, interfaceIndex, 0, name.c_str(),
                                   type.c_str(), "local.", browseRef->context);
        });
        return true;
    }

    /** Answers one resolve. */
    void answerRef(VFakeDnssdRef* resolveRef, const std::string& hostTarget, std::vector<unsigned char> txt,
                   uint32_t interfaceIndex)
    {
        const std::lock_guard<std::recursive_mutex> hold(lock);
        queue(resolveRef, [=](VFakeDnssdRef* ref) {
            const std::string fullName = ref->name + "." + ref->type + "local.";
            ref->resolveReply(ref, 0, interfaceIndex, 0, fullName.c_str(), hostTarget.c_str(), 0,
                              static_cast<uint16_t>(txt.size()), txt.data(), ref->context);
        });
    }

    /** Answers the oldest live resolve of an instance (the port in network order). */
    bool answer(const std::string& name, const std::string& hostTarget, std::vector<unsigned char> txt,
                uint32_t interfaceIndex, int32_t error = 0, uint16_t portNetworkOrder = 0)
    {
        const std::lock_guard<std::recursive_mutex> hold(lock);
        const auto refs = resolvesOf(name);
        if (refs.empty())
            return false;
        queue(refs.front(), [=](VFakeDnssdRef* ref) {
            const std::string fullName = name + "." + ref->type + "local.";
            ref->resolveReply(ref, 0, interfaceIndex, error, fullName.c_str(), hostTarget.c_str(), portNetworkOrder,
                              static_cast<uint16_t>(txt.size()), txt.data(), ref->context);
        });
        return true;
    }

    /** Answers the oldest live record query of a host name with the record's data. */
    bool answerQuery(const std::string& name, std::vector<unsigned char> data, uint32_t interfaceIndex,
                     int32_t error = 0)
    {
        const std::lock_guard<std::recursive_mutex> hold(lock);
        const auto refs = queriesOf(name);
        if (refs.empty())
            return false;
        queue(refs.front(), [=](VFakeDnssdRef* ref) {
            ref->queryReply(ref, 0, interfaceIndex, error, ref->name.c_str(), ref->recordType, ref->recordClass,
                            static_cast<uint16_t>(data.size()), data.data(), 120, ref->context);
        });
        return true;
    }

    /** Every descriptor that has an answer waiting. */
    std::vector<int> readySockets() const
    {
        const std::lock_guard<std::recursive_mutex> hold(lock);
        std::vector<int> ready;
        for (auto* ref : live)
            if (!ref->pending.empty())
                ready.push_back(ref->pipeEnds[0]);
        return ready;
    }

    /** Called for every resolve as it starts (a responder that answers at once, for instance). */
    std::function<void(VFakeDnssd&, VFakeDnssdRef*)> onResolve;
    bool failBrowse = false;
    int resolveCount = 0;
    int queryCount = 0;
    std::vector<uint32_t> flagsSeen;
    std::vector<std::string> reconfirmed;

private:
    VFakeDnssdRef* makeRef()
    {
        auto* ref = new VFakeDnssdRef;
        [[maybe_unused]] auto result = ::pipe(ref->pipeEnds);
        live.push_back(ref);
        return ref;
    }

    static void queue(VFakeDnssdRef* ref, std::function<void(VFakeDnssdRef*)> answer)
    {
        ref->pending.push_back(std::move(answer));
        const char byte = 1;
        [[maybe_unused]] auto written = ::write(ref->pipeEnds[1], &byte, 1);
    }

    static void closeRef(VFakeDnssdRef* ref)
    {
        ::close(ref->pipeEnds[0]);
        ::close(ref->pipeEnds[1]);
        delete ref;
    }

    std::vector<VFakeDnssdRef*> live;
    mutable std::recursive_mutex lock;
};
