#pragma once
// Whether an object was replaced by another, told without comparing the
// address of a destroyed object with a new one (the allocator may hand the
// old address to the new object): the old one's weak link has expired, or the
// old one lives on beside a different object.
//
//     QorTWeakPointer<cSceneManager> first(app->getSceneManager());
//     app->restartGame();
//     EXPECT_TRUE(isReplaced(first, app->getSceneManager()));

#include "engine/core/QorSharedPointer.h"

template <class T> bool isReplaced(const QorTWeakPointer<T>& old, const T* now) {
    return now && (old.isNull() || old.get() != now);
}
