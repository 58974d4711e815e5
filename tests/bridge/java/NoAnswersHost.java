package org.unspool.test;

/** A host class without the native answer entry: calls reach it, answers cannot come back. */
public final class NoAnswersHost {
  private NoAnswersHost() {}

  public static int calls;

  public static void InitSdk(String arg) { calls++; }
}
