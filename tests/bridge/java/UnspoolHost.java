package org.unspool.test;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * A stand-in host application for the bridge tests. Every host method records its name and
 * argument; the tests tell it (through the control methods at the end) how to answer a method
 * and which method should throw.
 */
public final class UnspoolHost {
  private UnspoolHost() {}

  /** Registered by the game's bridge: a message to the game's receiver object. */
  public static native void sendMessage(String receiver, String method, String argument);

  public static void InitSdk(String arg) { call("InitSdk", arg); }
  public static void ShowBanner(String arg) { call("ShowBanner", arg); }
  public static void HideBanner(String arg) { call("HideBanner", arg); }
  public static void ShowInsert(String arg) { call("ShowInsert", arg); }
  public static void ShowRewardVideo(String arg) { call("ShowRewardVideo", arg); }
  public static void TrackEvent(String arg) { call("TrackEvent", arg); }
  public static void Shake(String arg) { call("Shake", arg); }
  public static void ShowRateBox(String arg) { call("ShowRateBox", arg); }
  public static void CheckLogin(String arg) { call("CheckLogin", arg); }
  public static void Login(String arg) { call("Login", arg); }

  private static final class Answer {
    String receiver;
    String method;
    String code;
    int times;
    boolean inline;
  }

  private static final List<String> calls = new ArrayList<>();
  private static final Map<String, Answer> answers = new HashMap<>();
  private static final Set<String> throwing = new HashSet<>();
  private static final List<Thread> senders = new ArrayList<>();

  private static void call(String method, String arg) {
    Answer answer;
    synchronized (UnspoolHost.class) {
      calls.add(method + "\t" + arg);
      if (throwing.contains(method)) throw new IllegalStateException("host failure in " + method);
      answer = answers.get(method);
    }
    if (answer == null) return;
    if (answer.inline) {
      for (int i = 0; i < answer.times; i++) sendMessage(answer.receiver, answer.method, answer.code);
    } else {
      send(answer.receiver, answer.method, answer.code, answer.times);
    }
  }

  // ---- controls, called by the tests

  /** After each call of `hostMethod`, answer `times` times, from a new thread or on the calling thread. */
  public static synchronized void answerOn(
      String hostMethod, String receiver, String method, String code, int times, boolean inline) {
    Answer answer = new Answer();
    answer.receiver = receiver;
    answer.method = method;
    answer.code = code;
    answer.times = times;
    answer.inline = inline;
    answers.put(hostMethod, answer);
  }

  /** Makes `hostMethod` throw from now on. */
  public static synchronized void throwOn(String hostMethod) { throwing.add(hostMethod); }

  /** Sends a message `times` times from a new thread. */
  public static void send(String receiver, String method, String argument, int times) {
    Thread sender = new Thread(() -> {
      for (int i = 0; i < times; i++) sendMessage(receiver, method, argument);
    }, "host-answer-" + senders.size());
    synchronized (UnspoolHost.class) {
      senders.add(sender);
    }
    sender.start();
  }

  /** Waits for every sending thread to finish. */
  public static void awaitSenders() throws InterruptedException {
    List<Thread> pending;
    synchronized (UnspoolHost.class) {
      pending = new ArrayList<>(senders);
      senders.clear();
    }
    for (Thread t : pending) t.join();
  }

  /** The calls since the last take, one "method TAB argument" per line, encoded by Java as UTF-8. */
  public static synchronized byte[] takeCalls() {
    String text = String.join("\n", calls);
    calls.clear();
    return text.getBytes(StandardCharsets.UTF_8);
  }

  public static synchronized void reset() {
    calls.clear();
    answers.clear();
    throwing.clear();
  }
}
