// data_classes.cpp: registering the data layer's classes in the class registry.
#include "host/data/data_classes.h"

#include "host/data/db_server.h"
#include "host/data/field_spec.h"
#include "host/data/hyper_label.h"

namespace tabrix {

void RegisterDataClasses() {
  // Each StaticClass registers its class (and its bases) once, on its first call.
  DataServer::StaticClass();
  DbServer::StaticClass();
  FieldSpec::StaticClass();
  HyperLabel::StaticClass();
}

}  // namespace tabrix
