#pragma once

#include "core/lifetime/VShutdownRanks.h"
#include "core/lifetime/VSingletonRegistry.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>

/** Holds the one process-wide instance of a class: the form every singleton of the console takes. The class keeps
    its holder in its source file (a function-local static, so that it exists before its first use from any other
    file's start-up code) and implements its accessors with it:

        VSingletonHolder<VCastorinService>& vholder()
        {
            static VSingletonHolder<VCastorinService> holder("VCastorinService", VShutdownRank::deviceServices);
            return holder;
        }
        VCastorinService& VCastorinService::VgetInstance()
        {
            return vholder().VgetOrCreate([] { return std::make_unique<VCastorinService>(); });
        }

    Any thread may ask for the instance: it is made once, under the holder's lock, and then read without a lock.
    Making it enters it in VSingletonRegistry with its shutdown rank, so that VSingletonRegistry::VdeleteAllInstances
    deletes it in its turn. A class with steps of its own before the delete (leaving a service it listens to)
    passes its own delete function, which the shutdown calls instead of the holder's. */
template <typename Object>
class VSingletonHolder
{
public:
    VSingletonHolder(const char* className, int32_t shutdownRank, std::function<void()> deleteSteps = {})
        : name(className), rank(shutdownRank), deleteInstance(std::move(deleteSteps))
    {
    }

    /** An object of the process's lifetime has gone at exit already (see VgetOrCreate); any other is the
        shutdown's to delete, and one still here was missed by it. */
    ~VSingletonHolder() { jassert(rank == VShutdownRank::neverDeleted || instance.load() == nullptr); }

    /** The instance, made by make (which returns a std::unique_ptr to it) when there is none yet. */
    template <typename Maker>
    Object& VgetOrCreate(Maker&& make)
    {
        if (auto* existing = instance.load(std::memory_order_acquire))
            return *existing;
        const juce::ScopedLock lock(creationLock);
        if (auto* existing = instance.load(std::memory_order_acquire))
            return *existing;
        // A constructor that asks for its own instance would make a second one.
        jassert(! creating);
        const juce::ScopedValueSetter<bool> inside(creating, true);
        std::unique_ptr<Object> made = make();
        if (rank == VShutdownRank::processLifetime)
        {
            // Deleted at exit by a handler entered only now, so that it runs before the statics that making the
            // object constructed (JUCE's leak counters of its members) are destroyed.
            exitHolder = this;
            std::atexit([] {
                if (exitHolder != nullptr)
                    delete exitHolder->instance.exchange(nullptr);
            });
        }
        VSingletonRegistry::VregisterEntry({ this, rank, name, [this] { return VgetWithoutCreating() != nullptr; },
                                             deleteInstance ? deleteInstance : [this] { VdeleteInstance(); } });
        instance.store(made.get(), std::memory_order_release);
        return *made.release();
    }

    /** The instance, or null when there is none; never makes one. */
    Object* VgetWithoutCreating() const noexcept { return instance.load(std::memory_order_acquire); }

    /** Deletes the instance; the next VgetOrCreate makes a new one. The instance is taken out under the lock and
        deleted outside it, so that a thread its destructor waits for is not held up at the accessor; while it
        goes, VgetWithoutCreating gives null. */
    void VdeleteInstance()
    {
        std::unique_ptr<Object> doomed;
        {
            const juce::ScopedLock lock(creationLock);
            doomed.reset(instance.exchange(nullptr));
        }
    }

private:
    const juce::String name;
    const int32_t rank;
    const std::function<void()> deleteInstance;
    juce::CriticalSection creationLock;
    std::atomic<Object*> instance { nullptr };
    bool creating = false;
    /** The holder of the process's lifetime object of this class, for its exit handler: one holder a class. */
    static inline VSingletonHolder* exitHolder = nullptr;

    JUCE_DECLARE_NON_COPYABLE(VSingletonHolder)
};
