#pragma once
// An ordered map whose `at` fails as the HUD's tables fail: std::out_of_range
// with the message "invalid map<K, T> key" for a key it does not hold.

#include <map>
#include <stdexcept>

template <class K, class T> class HudMap : public std::map<K, T> {
public:
    using std::map<K, T>::map;

    T& at(const K& key) {
        const auto it = this->find(key);
        if (it == this->end()) throw std::out_of_range("invalid map<K, T> key");
        return it->second;
    }
    const T& at(const K& key) const {
        const auto it = this->find(key);
        if (it == this->end()) throw std::out_of_range("invalid map<K, T> key");
        return it->second;
    }
};
