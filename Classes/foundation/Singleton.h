#pragma once
// Base of the process-wide managers and data stores: the object is created on
// first use. A registering class puts its clear function into
// SingletonClear::singleton_clear_funs when the object is created; running that
// list deletes the object, and the next instance() call builds a new one.
//
//   class LanguageManager : public Singleton<LanguageManager> { ... };
//   LanguageManager::instance(true)->getLanguage("common_ok");
//
// Main thread only: nothing here is locked.
#include "foundation/SingletonClear.h"

template <typename T>
class Singleton {
 public:
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  // The object, created with T's default constructor when there is none. With
  // registerClear set, creation also appends this class's clear function to the
  // singleton clear list; an existing object is returned without registering.
  static T* instance(bool registerClear) {
    if (_instance == nullptr) {
      T* created = new T();
      _instance = created;
      registeredBase_ = created;
      if (registerClear) {
        SingletonClear::singleton_clear_funs.add(&Singleton<T>::singletonClearFunc);
      }
    }
    return _instance;
  }

  // The object held now, without making one; null when there is none.
  static T* existingInstance() { return _instance; }

  // Deletes whatever object the class holds now (not necessarily the one that
  // was there when the entry was registered); does nothing when there is none.
  static void singletonClearFunc() {
    T* current = _instance;
    if (current != nullptr) delete current;
  }

 protected:
  Singleton() = default;
  // Makes `object` the held object without deleting the one held before
  // (whose owner lets it go); null leaves the class without one.
  static void replaceInstance(T* object) {
    _instance = object;
    registeredBase_ = object;
  }
  // Deleting the held object by any road leaves the class without an object.
  ~Singleton() {
    if (registeredBase_ == this) {
      _instance = nullptr;
      registeredBase_ = nullptr;
    }
  }

 private:
  static T* _instance;
  // The held object seen as this base, recorded at creation, so the base's
  // destructor can recognise it without casting a half-destroyed object.
  static Singleton* registeredBase_;
};

template <typename T>
T* Singleton<T>::_instance = nullptr;
template <typename T>
Singleton<T>* Singleton<T>::registeredBase_ = nullptr;
