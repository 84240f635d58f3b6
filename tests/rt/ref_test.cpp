// ref_test.cpp: reference counts, destruction with the last reference, and finalisers.
#include "host/rt/ref.h"

#include <gtest/gtest.h>

#include "host/rt/collector.h"
#include "host/rt/object.h"
#include "host/rt/usual.h"

namespace tabrix {
namespace {

// Reports its end through counters that belong to the test, since the object is gone by the time
// they are read; they must outlive it. Destruction and Axit are counted apart, so that a missing
// or repeated finaliser shows.
class Probe : public Object {
 public:
  Probe(int* destroyed, int* finalised) : destroyed_(destroyed), finalised_(finalised) {}
  ~Probe() override { ++*destroyed_; }
  void Axit() override { ++*finalised_; }

 private:
  int* destroyed_;
  int* finalised_;
};

class DerivedProbe : public Probe {
 public:
  using Probe::Probe;
};

TEST(Ref, ObjectGoesWithTheLastReference) {
  int destroyed = 0, finalised = 0;
  {
    Ref<Probe> a = MakeRef<Probe>(&destroyed, &finalised);
    EXPECT_EQ(a->RefCount(), 1);
    Ref<Probe> b = a;
    Usual u(a);
    Ref<Object> c = a;  // converting copy
    // The four are a, b, c and the Usual. Moving b passes its reference on without adding one, so
    // the count stays at 4 and b is left empty.
    EXPECT_EQ(a->RefCount(), 4);
    Ref<Probe> moved = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(a->RefCount(), 4);
    a.reset();
    c = nullptr;
    u = Usual();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(moved->RefCount(), 1);
  }
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(finalised, 0);  // no Axit without RegisterAxit
}

TEST(Ref, CastsAndComparisons) {
  int destroyed = 0, finalised = 0;
  Ref<Object> base = MakeRef<DerivedProbe>(&destroyed, &finalised);
  Ref<Probe> probe = DynamicRefCast<Probe>(base);
  EXPECT_TRUE(probe);
  EXPECT_TRUE(probe == base);
  // The object is a plain Object, so the checked cast yields an empty reference.
  EXPECT_FALSE(DynamicRefCast<DerivedProbe>(MakeRef<Object>()));
  Ref<DerivedProbe> derived = StaticRefCast<DerivedProbe>(base);
  EXPECT_EQ(derived.get(), probe.get());
  // Held by base, probe and derived; both casts share the object and its count.
  EXPECT_EQ(base->RefCount(), 3);
  EXPECT_TRUE(Ref<Object>() == nullptr);
}

TEST(Ref, AxitRunsOnceWhenRegistered) {
  int destroyed = 0, finalised = 0;
  {
    Ref<Probe> p = MakeRef<Probe>(&destroyed, &finalised);
    RegisterAxit(*p);
    // Registering twice must still give a single Axit.
    RegisterAxit(*p);
    Ref<Probe> q = p;
  }
  EXPECT_EQ(finalised, 1);
  EXPECT_EQ(destroyed, 1);

  {
    Ref<Probe> p = MakeRef<Probe>(&destroyed, &finalised);
    RegisterAxit(*p);
    // Withdraws the finaliser: finalised stays at 1 while destroyed rises to 2.
    UnRegisterAxit(*p);
  }
  EXPECT_EQ(finalised, 1);
  EXPECT_EQ(destroyed, 2);
}

// These calls must be accepted although objects go by reference count; InCollect() is false even
// inside a section.
TEST(Ref, CollectorFunctionsOfACountingHost) {
  CollectForced();
  EnterCGCSection();
  EXPECT_FALSE(InCollect());
  LeaveCGCSection();
}

}  // namespace
}  // namespace tabrix
