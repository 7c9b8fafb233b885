#pragma once
// Navigation over Recast, Detour and DetourCrowd: NavMeshSurface builds a mesh from a scene's static
// colliders, NavMeshAgent walks a Transform over it, NavMesh answers queries on the built meshes.
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
