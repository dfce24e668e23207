#pragma once

#include "support/VTestNetworkNamespace.h"

#include <gtest/gtest.h>

/** Skips the test where network namespaces cannot be made (they need root and the ip tool). */
#define SKIP_WITHOUT_NAMESPACES()                                                                                   \
    if (! VTestNetworkNamespace::isAvailable())                                                                     \
    GTEST_SKIP() << "network namespaces need root and the ip tool"

/** The start of a test that runs on one host of its own: skipped without namespaces, otherwise the test's thread
    enters a new namespace (named after the purpose) until the test ends, so that its loopback carries the test's
    traffic and nothing else. The test fails when the namespace cannot be made or entered. */
#define ENTER_SINGLE_HOST(purpose)                                                                                  \
    SKIP_WITHOUT_NAMESPACES();                                                                                      \
    VTestNetworkNamespace singleHost(purpose);                                                                      \
    ASSERT_TRUE(singleHost.isValid());                                                                              \
    VScopedNetworkNamespaceEntry singleHostEntry(singleHost);                                                       \
    ASSERT_TRUE(singleHostEntry.isEntered())
